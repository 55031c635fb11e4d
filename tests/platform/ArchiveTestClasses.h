#pragma once

#include "platform/CArchive.h"

#include <QString>
#include <memory>
#include <vector>

// Small serialisable classes for the archive's tests and its fuzz target.
// Their file forms:
//   CTestLeaf (schema 1): LONG value.
//   CTestNode (versionable schema 2): name string; from schema 2 on (and when
//   read without a class record) an object array of leaves and nodes.
class CTestObject : public CArchiveObject
{
public:
    // A text that shows the object's content, e.g. "Node(a)[Leaf(7),Leaf(8)]".
    virtual QString Describe() const = 0;
};

class CTestLeaf : public CTestObject
{
public:
    static const CArchiveClass s_class;

    explicit CTestLeaf(int32_t value = 0) : m_value(value) {}
    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    void Serialize(CArchive& ar) override;
    QString Describe() const override;

    int32_t m_value;
};

class CTestNode : public CTestObject
{
public:
    static const CArchiveClass s_class;
    // The classes a node's children may have.
    static const CArchiveClassList& ChildClasses();

    explicit CTestNode(QString name = {}) : m_name(std::move(name)) {}
    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    void Serialize(CArchive& ar) override;
    QString Describe() const override;

    QString m_name;
    std::vector<std::unique_ptr<CTestObject>> m_children;
    // Loading: what GetObjectSchema reported.
    uint32_t m_readSchema = 0;
};
