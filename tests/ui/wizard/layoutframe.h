#pragma once

#include "ui/editor/tfmgrid.h"
#include "ui/shell/tmdilayouthost.h"

#include "core/model/tvm2document.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

// A frame of layout windows that makes and opens layouts the way the main window does: a new layout
// window "Раскладка" + counter, an opened file in a window captioned by the file's name, or the read
// error (collected here) and no window.
class Frame {
public:
    Frame()
        : mArea(new QMdiArea(&mWindow))
    {
        mWindow.setCentralWidget(mArea);
        mWindow.show();
    }

    // The main window's operations: a new untitled layout, opening a file, the document of a window.
    vm::TMdiLayoutHost::Operations Operations()
    {
        return {[this] { AddWindow("Раскладка" + QString::number(++mCounter), {}); },
                [this](const QString& path) { return Open(path); },
                [](QWidget* w) { return qobject_cast<vm::TfmGrid*>(w)->Document(); }};
    }
    vm::TMdiLayoutHost Host() { return vm::TMdiLayoutHost(*mArea, Operations()); }
    QMainWindow& Window() { return mWindow; }
    QMdiArea& Area() { return *mArea; }

    QStringList Captions() const
    {
        QStringList captions;
        for (QMdiSubWindow* window : mArea->subWindowList())
            captions << window->windowTitle();
        return captions;
    }
    vm::TVM2Document* Current()
    {
        QMdiSubWindow* window = mArea->currentSubWindow();
        return window ? qobject_cast<vm::TfmGrid*>(window->widget())->Document() : nullptr;
    }

    int mCounter = 0;
    QStringList mErrors;

private:
    void AddWindow(const QString& caption, std::unique_ptr<vm::TVM2Document> document)
    {
        auto* widget = new vm::TfmGrid(document ? std::move(document) : std::make_unique<vm::TVM2Document>());
        widget->setWindowTitle(caption);
        mArea->addSubWindow(widget)->show();
        mArea->setActiveSubWindow(mArea->subWindowList().last());
    }

    bool Open(const QString& path)
    {
        auto document = std::make_unique<vm::TVM2Document>();
        if (!document->LoadFromFile(path.toStdString()).IsOk()) {
            mErrors << QStringLiteral("Ошибка чтения из файла.\n\r(") + path + QLatin1Char(')');
            return false;
        }
        AddWindow(QFileInfo(path).completeBaseName(), std::move(document));
        return true;
    }

    QMainWindow mWindow;
    QMdiArea* mArea;
};

