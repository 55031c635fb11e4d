#pragma once

#include <QString>
#include <QStringList>

// The system's messages by number. Texts live in res/strings/<subsystem>.inc,
// one file per subsystem, as { id, "UTF-8 text" } rows.
class CStringTable
{
public:
    // The text of a message, or an empty string when the number is unknown.
    static QString Load(unsigned id);

    // The message with its numbered inserts ("%1!s!", "%2", ...) filled in.
    static QString Format(unsigned id, const QStringList& inserts = {});

    // Fills the inserts of any pattern in one pass, so an insert's own text
    // is never substituted again. "%%" gives "%", "%n" a line break.
    static QString FormatText(const QString& pattern, const QStringList& inserts);
};
