/*
 * A small dialog with only a title bar that shows a caption, a text and an attempt counter. Begin
 * shows it and SetCounter updates it. Each one handles pending non-input events, so the labels get
 * painted while the caller's search keeps the thread busy.
 */
#include "ui/device/tfmdetect.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

TfmDetect::TfmDetect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmDetect"));
    lbText = new QLabel(this);
    lbText->setAlignment(Qt::AlignCenter);
    lbCounter = new QLabel(this);
    lbCounter->setObjectName(QStringLiteral("lbCounter"));
    lbCounter->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(lbText);
    layout->addWidget(lbCounter);
}

void TfmDetect::Begin(const QString& caption, const QString& text)
{
    setWindowTitle(caption);
    lbText->setText(text);
    // The count left from a previous search is cleared.
    lbCounter->clear();
    adjustSize();
    show();
    raise();
    // The window is painted before the first attempt blocks the thread.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmDetect::SetCounter(const QString& counter)
{
    lbCounter->setText(counter);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace vm
