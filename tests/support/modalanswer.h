#pragma once

// Answers the next modal dialog of a widget test: when a modal widget of the
// wanted type shows, `answer` gets it (and must close it). When none shows in
// time the test fails and whatever modal window is open is closed, so the test
// does not hang.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

template <typename Dialog>
void answerNextModal(std::function<void(Dialog*)> answer, int waitMs = 5000)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QElapsedTimer started;
    started.start();
    QObject::connect(timer, &QTimer::timeout, [timer, answer, started, waitMs] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
            return;
        }
        if (started.elapsed() > waitMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog of the expected type showed";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
        }
    });
    timer->start();
}
