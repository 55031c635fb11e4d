#pragma once

class CArchive;
class CArchiveClass;

// Base of every object that an archive writes and reads with a class record.
// A concrete class names its record (a static CArchiveClass, which also
// makes its empty objects) and writes and reads its members in Serialize.
class CArchiveObject
{
public:
    virtual ~CArchiveObject() = default;

    // The class record the object is written under; its name is the class name.
    virtual const CArchiveClass& GetArchiveClass() const = 0;

    // Writes the members when the archive is storing, reads them when it is
    // loading, in the same order.
    virtual void Serialize(CArchive& ar) = 0;

protected:
    CArchiveObject() = default;
    CArchiveObject(const CArchiveObject&) = default;
    CArchiveObject& operator=(const CArchiveObject&) = default;
};
