#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The grammar of ODBC connection strings: attributes KEY=value separated by
// ";". A value that holds ";" or "}" (or starts with "{") is written in
// braces, with every "}" inside doubled; such a value is one attribute
// however many ";" it holds. Keys compare without regard to case.
class CConnectString
{
public:
    // The attributes as written (braces kept), empty ones left out.
    static QStringList Split(const QString& connectString);
    // The key of an attribute: the text before "=", or all of it.
    static QString KeyOf(const QString& attribute);
    // The value of an attribute: the text after "=", braces taken off.
    static QString ValueOf(const QString& attribute);
    // A value as it is written after "=": in braces when it needs them.
    static QString Quote(const QString& value);
    // A password as it is written after "=", so that the driver reads back
    // exactly what the user typed: in braces also when it holds "%" or "+"
    // (psqlODBC decodes a bare value as in a web address) or blanks at an
    // end (which drivers trim).
    static QString QuotePassword(const QString& value);
    // The value of the first attribute with that key, "" when there is none.
    static QString Find(const QString& connectString, const QString& key);
    // The string with its first attribute of that key cut out, together
    // with the ";" that ends it.
    static QString Remove(const QString& connectString, const QString& key);
    // The string with KEY=value; added at the end (after a ";" when needed).
    static QString Append(const QString& connectString, const QString& key, const QString& value);

private:
    struct Span
    {
        qsizetype start;
        qsizetype length;
    };
    // Where each attribute lies, empty ones included.
    static QList<Span> Spans(const QString& connectString);
};
