#pragma once

#include "platform/CArchiveObject.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>
#include <memory>

// What an archive knows of a class whose objects it writes and reads: the
// name and schema number of its class record, and the factory that makes an
// empty object when a record of the class is read.
//
// Each instance registers itself under its name for as long as it lives, so a
// serialisable class defines one as a static member:
//   const CArchiveClass CSieve::s_class("CSieve", CArchiveClass::VERSIONABLE_SCHEMA | 2,
//       [] { return std::unique_ptr<CArchiveObject>(new CSieve(0, 0, false)); });
// Names are ASCII, 1 to 63 characters (the longest the format's readers
// accept), and unique; schema 0xFFFF is not allowed (the format reserves it).
// A bad or repeated name throws std::logic_error at start-up.
class CArchiveClass
{
public:
    using Factory = std::unique_ptr<CArchiveObject> (*)();

    // OR'd into the schema of a class whose objects of other schema numbers
    // can still be read: the object asks the archive which schema it has
    // (CArchive::GetObjectSchema). Without it, another stored schema is a
    // damaged file. Only the low 16 bits go into the file.
    static constexpr uint32_t VERSIONABLE_SCHEMA = 0x80000000u;

    CArchiveClass(const char* name, uint32_t schema, Factory factory);
    ~CArchiveClass();
    CArchiveClass(const CArchiveClass&) = delete;
    CArchiveClass& operator=(const CArchiveClass&) = delete;

    const QByteArray& GetName() const { return m_name; }
    // The current schema number, without the versionable flag.
    uint16_t GetSchema() const { return m_schema; }
    bool IsVersionable() const { return m_versionable; }
    std::unique_ptr<CArchiveObject> CreateObject() const { return m_factory(); }

    // The registered class of that name, or nullptr.
    static const CArchiveClass* Find(QByteArrayView name);

private:
    QByteArray m_name;
    uint16_t m_schema;
    bool m_versionable;
    Factory m_factory;
};

// The classes a reader accepts at one place of a file.
using CArchiveClassList = QList<const CArchiveClass*>;
