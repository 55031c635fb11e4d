/*
 * Looks up program texts by id and fills in their numbered inserts. The rows are compiled in and
 * put into a hash on first use, which later lookups share.
 */
#include "res/StringTable.h"

#include <QHash>

namespace {

struct StringRow
{
    unsigned id;
    const char* text;
};

// The last row keeps the array from being empty; Table skips id 0.
const StringRow kRows[] = {
#include "res/strings/platform.inc"
#include "res/strings/db.inc"
#include "res/strings/model.inc"
#include "res/strings/shell.inc"
#include "res/strings/panes.inc"
#include "res/strings/editors.inc"
#include "res/strings/wizards.inc"
    { 0, "" }
};

const QHash<unsigned, QString>& Table()
{
    static const QHash<unsigned, QString> table = [] {
        QHash<unsigned, QString> t;
        // When an id occurs twice, the later row replaces the earlier.
        for (const StringRow& row : kRows)
            if (row.id != 0)
                t.insert(row.id, QString::fromUtf8(row.text));
        return t;
    }();
    return table;
}

} // namespace

QString CStringTable::Load(unsigned id)
{
    // An unknown id gives a null string, so Format then returns an empty text.
    return Table().value(id);
}

QString CStringTable::Format(unsigned id, const QStringList& inserts)
{
    return FormatText(Load(id), inserts);
}

// "%1 of %2%%" with 3 and 8 gives "3 of 8%". Inserted text is not scanned again.
QString CStringTable::FormatText(const QString& pattern, const QStringList& inserts)
{
    QString out;
    out.reserve(pattern.size());
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c != u'%' || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar next = pattern[i + 1];
        if (next == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        if (next == u'n') {
            out += u'\n';
            ++i;
            continue;
        }
        if (!next.isDigit() || next == u'0') {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        int number = 0;
        // Stops once the number reaches 100: "%1234" reads 123 and leaves the 4 as text.
        while (j < n && pattern[j].isDigit() && number < 100)
            number = number * 10 + pattern[j++].digitValue();
        // An optional printf-style type such as "!s!" follows the number.
        if (j < n && pattern[j] == u'!') {
            const qsizetype close = pattern.indexOf(u'!', j + 1);
            // Without a closing mark the "!" stays as text.
            if (close > j)
                j = close + 1;
        }
        // A number without an insert yields nothing.
        if (number >= 1 && number <= inserts.size())
            out += inserts[number - 1];
        // The loop's own step then lands on j.
        i = j - 1;
    }
    return out;
}
