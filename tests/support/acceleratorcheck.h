#pragma once

// Checks that a dialog page can be worked from the keyboard: every button and every label
// that names a control carries an "&"-letter, and no letter is given twice.
#include "ui/common/taccelerators.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

inline void ExpectOwnAccelerators(const QWidget* page, const QList<QWidget*>& reserved = {})
{
    std::map<QChar, QString> owners;
    const auto check = [&](const QWidget* widget, bool required) {
        QString text;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy())
            text = label->text();
        else
            return;
        const QChar letter = vm::TAccelerators::Letter(text);
        const bool hasLetters = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
        if (letter.isNull()) {
            if (required && hasLetters)
                ADD_FAILURE() << "no accelerator: " << text.toStdString();
            return;
        }
        const auto [it, inserted] = owners.emplace(letter, text);
        EXPECT_TRUE(inserted) << "letter given twice: " << text.toStdString() << " and " << it->second.toStdString();
    };
    for (const QWidget* widget : reserved)
        check(widget, false);
    for (const QWidget* widget : page->findChildren<QWidget*>())
        check(widget, true);
}
