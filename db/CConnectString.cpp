#include "db/CConnectString.h"

namespace {

QString Braced(const QString& value)
{
    QString inner = value;
    inner.replace(u'}', QStringLiteral("}}"));
    return u'{' + inner + u'}';
}

} // namespace

QList<CConnectString::Span> CConnectString::Spans(const QString& s)
{
    QList<Span> spans;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        while (i < n && s[i] != u';' && s[i] != u'=')
            ++i;
        if (i < n && s[i] == u'=' && i + 1 < n && s[i + 1] == u'{') {
            // A braced value runs to the first "}" that is not doubled.
            i += 2;
            while (i < n) {
                if (s[i] == u'}') {
                    if (i + 1 < n && s[i + 1] == u'}') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        }
        while (i < n && s[i] != u';')
            ++i;
        spans.append({ start, i - start });
        ++i; // past the ";"
    }
    return spans;
}

QStringList CConnectString::Split(const QString& connectString)
{
    QStringList attributes;
    for (const Span& span : Spans(connectString))
        if (span.length > 0)
            attributes << connectString.mid(span.start, span.length);
    return attributes;
}

QString CConnectString::KeyOf(const QString& attribute)
{
    const qsizetype equals = attribute.indexOf(u'=');
    return equals < 0 ? attribute : attribute.left(equals);
}

QString CConnectString::ValueOf(const QString& attribute)
{
    const qsizetype equals = attribute.indexOf(u'=');
    if (equals < 0)
        return {};
    const QString value = attribute.mid(equals + 1);
    if (!value.startsWith(u'{'))
        return value;
    QString inner;
    for (qsizetype i = 1; i < value.size(); ++i) {
        if (value[i] == u'}') {
            if (i + 1 < value.size() && value[i + 1] == u'}') {
                inner += u'}';
                ++i;
                continue;
            }
            return inner;
        }
        inner += value[i];
    }
    return value; // no closing brace: not a braced value after all
}

QString CConnectString::Quote(const QString& value)
{
    if (!value.contains(u';') && !value.contains(u'}') && !value.startsWith(u'{'))
        return value;
    return Braced(value);
}

QString CConnectString::QuotePassword(const QString& value)
{
    if (value.contains(u'%') || value.contains(u'+') || value.trimmed() != value)
        return Braced(value);
    return Quote(value);
}

QString CConnectString::Find(const QString& connectString, const QString& key)
{
    for (const QString& attribute : Split(connectString))
        if (KeyOf(attribute).compare(key, Qt::CaseInsensitive) == 0)
            return ValueOf(attribute);
    return {};
}

QString CConnectString::Remove(const QString& connectString, const QString& key)
{
    for (const Span& span : Spans(connectString)) {
        const QString attribute = connectString.mid(span.start, span.length);
        if (span.length > 0 && KeyOf(attribute).compare(key, Qt::CaseInsensitive) == 0) {
            QString rest = connectString;
            return rest.remove(span.start, span.length + 1);
        }
    }
    return connectString;
}

QString CConnectString::Append(const QString& connectString, const QString& key,
                               const QString& value)
{
    QString out = connectString;
    if (!out.isEmpty() && !out.endsWith(u';'))
        out += u';';
    return out + key + u'=' + Quote(value) + u';';
}
