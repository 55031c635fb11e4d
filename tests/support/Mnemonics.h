#pragma once

#include "tests/shell/DialogUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QWidget>

namespace kivtest {

// The letter a text underlines ("&&" stands for a plain "&"), upper case;
// none when it underlines nothing.
inline QChar MnemonicLetter(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

// The shown controls of a window that underline a letter, each by its text:
// labels, buttons of every kind (a wizard's own among them), group boxes
// and tabs.
inline QMultiMap<QChar, QString> ShownMnemonics(QWidget* window)
{
    QMultiMap<QChar, QString> letters;
    const auto add = [&letters](const QString& text) {
        if (const QChar letter = MnemonicLetter(text); !letter.isNull())
            letters.insert(letter, text);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            add(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            add(box->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
    }
    return letters;
}

// Each letter that more than one of the texts underlines, with those texts.
inline QStringList SharedLetters(const QMultiMap<QChar, QString>& letters)
{
    QStringList shared;
    for (const QChar letter : letters.uniqueKeys())
        if (letters.count(letter) > 1) {
            QStringList texts = letters.values(letter);
            texts.sort();
            shared << QString(letter) + QStringLiteral(": ") + texts.join(QStringLiteral(" | "));
        }
    return shared;
}

// Each letter that more than one shown control underlines, with their texts.
inline QStringList SharedMnemonics(QWidget* window)
{
    return SharedLetters(ShownMnemonics(window));
}

// The shown entries of a menu, separators aside, by the letters they
// underline.
inline QMultiMap<QChar, QString> MenuMnemonics(const QList<QAction*>& entries)
{
    QMultiMap<QChar, QString> letters;
    for (const QAction* entry : entries)
        if (entry->isVisible() && !entry->isSeparator())
            if (const QChar letter = MnemonicLetter(entry->text()); !letter.isNull())
                letters.insert(letter, entry->text());
    return letters;
}

// The letters two shown entries of the menu, or of one of its submenus,
// share; each clash after the path of its menu.
inline QStringList SharedMenuMnemonics(const QMenu* menu, const QString& path)
{
    QStringList shared;
    for (const QString& clash : SharedLetters(MenuMnemonics(menu->actions())))
        shared << path + QStringLiteral(": ") + clash;
    for (const QAction* entry : menu->actions())
        if (entry->isVisible() && entry->menu())
            shared << SharedMenuMnemonics(entry->menu(), path + QStringLiteral(" > ") + entry->text());
    return shared;
}

// The same for a menu bar: its titles, then each of its menus.
inline QStringList SharedMenuBarMnemonics(const QMenuBar* bar)
{
    QStringList shared = SharedLetters(MenuMnemonics(bar->actions()));
    for (const QAction* title : bar->actions())
        if (title->isVisible() && title->menu())
            shared << SharedMenuMnemonics(title->menu(), title->text());
    return shared;
}

// The widget that takes the focus for this one.
inline QWidget* FocusTaker(QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

// Alt and each shown label's letter, struck as a keyboard delivers it from a
// field elsewhere in the window: the labels whose field did not get the
// focus (a label that underlines a letter without a field among them). A
// disabled field takes no focus, so its label is not struck.
inline QStringList LabelsMissingTheirField(QWidget* window)
{
    QStringList missing;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QChar letter = MnemonicLetter(label->text());
        if (!label->isVisible() || letter.isNull())
            continue;
        QWidget* field = FocusTaker(label->buddy());
        if (!field) {
            missing << label->text() + QStringLiteral(" (no field)");
            continue;
        }
        if (!field->isEnabled())
            continue;
        // Start from the first other control Tab reaches.
        QWidget* start = window->nextInFocusChain();
        while (start != window
               && (start == field || field->isAncestorOf(start) || !start->isVisible() || !start->isEnabled()
                   || !(start->focusPolicy() & Qt::TabFocus)))
            start = start->nextInFocusChain();
        start->setFocus(Qt::TabFocusReason);
        KeyStrokeLanded(Qt::Key(letter.unicode()), Qt::AltModifier);
        if (QApplication::focusWidget() != field)
            missing << label->text() + QStringLiteral(" -> ")
                           + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                          : QStringLiteral("nothing"));
    }
    return missing;
}

// Both checks of a window shown and active.
inline void ExpectMnemonicsReachOneControl(QWidget* window)
{
    EXPECT_EQ(SharedMnemonics(window), QStringList());
    EXPECT_EQ(LabelsMissingTheirField(window), QStringList());
}

} // namespace kivtest
