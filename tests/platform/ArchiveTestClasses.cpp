/*
 * Two small object classes that write and read themselves through one Serialize each, and print
 * their content as text. A node owns its children and passes them to the archive's object array
 * calls, and its text is built by asking each child for its own.
 */
#include "tests/platform/ArchiveTestClasses.h"

#include <QStringList>

const CArchiveClass CTestLeaf::s_class("CTestLeaf", 1,
                                       [] { return std::unique_ptr<CArchiveObject>(new CTestLeaf); });

void CTestLeaf::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

QString CTestLeaf::Describe() const
{
    return QStringLiteral("Leaf(%1)").arg(m_value);
}

const CArchiveClass CTestNode::s_class("CTestNode", CArchiveClass::VERSIONABLE_SCHEMA | 2,
                                       [] { return std::unique_ptr<CArchiveObject>(new CTestNode); });

const CArchiveClassList& CTestNode::ChildClasses()
{
    // Listing the node class itself is what allows nodes inside nodes.
    static const CArchiveClassList classes{&CTestLeaf::s_class, &CTestNode::s_class};
    return classes;
}

void CTestNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name;
        ar.WriteObjectArray(m_children);
        return;
    }
    m_readSchema = ar.GetObjectSchema();
    ar >> m_name;
    // Schema 1 ends after the name, so there m_children stays as it was.
    if (m_readSchema != 1)
        m_children = ar.ReadObjectArray<CTestObject>(ChildClasses());
}

QString CTestNode::Describe() const
{
    QStringList children;
    for (const auto& child : m_children)
        children << child->Describe();
    return QStringLiteral("Node(%1)[%2]").arg(m_name, children.join(QLatin1Char(',')));
}
