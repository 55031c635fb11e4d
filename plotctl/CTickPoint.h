#pragma once

#include <QString>

// One tick of the size axis: a sieve size (mm) and its label.
class CTickPoint
{
public:
    CTickPoint(const QString& name, double size) : m_strName(name), m_dSize(size) {}
    virtual ~CTickPoint() = default;

    const QString& GetName() const { return m_strName; }
    double GetSize() const { return m_dSize; }

private:
    QString m_strName;
    double m_dSize;
};
