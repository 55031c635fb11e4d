#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kivtest {

// Finds a dialog's control by object name; a missing one fails the test.
template <class T>
T* Control(QWidget* dialog, const char* name)
{
    T* control = dialog->findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Shows a dialog as the active window, so focus moves as for a user.
inline void ShowActive(QWidget* dialog)
{
    dialog->show();
    dialog->activateWindow();
    // A dialog over an active window counts as active to QTest at once; the
    // keys go to it only once the application made it the active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog->window(); }))
        << "the window never became the active one";
}

// Replaces a field's text by typing, as a user who selects it all first.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    // QTest knows keys for ASCII only; other characters come as key text.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(edit, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Clicks where a user would: a radio button or check box on its indicator
// (a laid-out one is wider than its text), any other button in the middle.
inline void Click(QAbstractButton* button)
{
    const bool indicator = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
    const QPoint at = indicator ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Double-clicks a point of a list's viewport as a user does: press,
// release, double-click, release (QTest's double-click alone sends no
// press, which an item view takes for a press on another entry).
inline void DoubleClickAt(QWidget* viewport, QPoint at, Qt::KeyboardModifiers keys = {})
{
    QTest::mousePress(viewport, Qt::LeftButton, keys, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, keys, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, keys, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, keys, at);
}

// Strikes a key as a keyboard delivers it: the press goes to the widget
// with the focus now; the release comes once the press's work is done and
// goes to whichever widget has the focus then. Where the press closed its
// window (a dialog's OK), the window manager first gives the activation
// back to the window the dialog stood over, as a desktop does, so the
// release lands where the focus returned. KeyStrokesLanded lets the
// releases still on their way arrive.
inline int& KeyReleasesOnTheirWay()
{
    static int releases = 0;
    return releases;
}

// An unparented box (one opened while no window was active) stands over
// the program's one main window shown, if it has one.
inline QWidget* MainWindowBelow(const QWidget* window)
{
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && qobject_cast<QMainWindow*>(w)) {
            if (found)
                return nullptr;
            found = w;
        }
    return found;
}

inline void KeyStroke(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus for the key " << key;
    QPointer<QWidget> window = focus->window();
    QPointer<QWidget> below = window->parentWidget() ? window->parentWidget()->window() : MainWindowBelow(window);
    QTest::keyPress(focus, key, modifiers);
    ++KeyReleasesOnTheirWay();
    QTimer::singleShot(0, qApp, [key, modifiers, window, below] {
        --KeyReleasesOnTheirWay();
        // A dialog that came up as the press's work (the next question) has
        // the activation; else it goes back to the window below.
        const auto another = [window, below] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != window && w != below && w->isVisible() && qobject_cast<QDialog*>(w))
                    return true;
            return false;
        };
        if ((!window || !window->isVisible()) && below && below->isVisible() && !another()) {
            below->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([below] { return QApplication::activeWindow() == below; }));
        }
        if (QWidget* now = QApplication::focusWidget())
            QTest::keyRelease(now, key, modifiers);
    });
}

inline void KeyStrokesLanded()
{
    QDeadlineTimer deadline(5000);
    while (KeyReleasesOnTheirWay() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(KeyReleasesOnTheirWay(), 0) << "key releases never arrived";
    QCoreApplication::processEvents();
}

// Strikes the key and lets everything it set going land.
inline void KeyStrokeLanded(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    KeyStroke(key, modifiers);
    KeyStrokesLanded();
}

// Digits struck one after the other, each to whichever widget has the
// focus as it comes, as KeyStroke delivers them; all of them landed.
inline void StrikeDigits(const char* digits)
{
    for (const char* c = digits; *c; ++c)
        KeyStroke(Qt::Key(Qt::Key_0 + (*c - '0')));
    KeyStrokesLanded();
}

// Where Tab takes the focus, from the widget that has it, once round the
// window: each widget by its object name (a button without one by its
// text), until the focus is back where it began.
inline QStringList TabVisits(int limit = 40)
{
    QStringList visits;
    QWidget* start = QApplication::focusWidget();
    if (!start)
        return visits;
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start)
            break;
        auto* button = qobject_cast<QAbstractButton*>(now);
        visits << (now->objectName().isEmpty() && button ? button->text().remove(u'&')
                                                         : now->objectName());
    }
    return visits;
}

// In an add dialog: the entry of that name picked in its list, then Add;
// what the dialog ended with.
inline int AddByName(QDialog& dialog, const QString& name)
{
    auto* available = Control<QTreeWidget>(&dialog, "availableList");
    const QList<QTreeWidgetItem*> found = available->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    if (found.isEmpty())
        return int(QDialog::Rejected);
    available->setCurrentItem(found.first());
    QTest::mouseClick(Control<QPushButton>(&dialog, "addButton"), Qt::LeftButton);
    return dialog.result();
}

} // namespace kivtest
