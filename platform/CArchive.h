#pragma once

#include "platform/CArchiveClass.h"
#include "platform/CArchiveException.h"
#include "platform/CArchiveObject.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

// Writer and reader of the framework's archive format, the form of item
// files and backup files, so that files of the Windows program open here and
// ours there. An archive either stores into a byte buffer (then written to a
// file by the caller) or loads from the whole content of a file.
//
// Format: scalars little-endian; strings as a length (BYTE, or 0xFF + WORD,
// or 0xFF 0xFFFF + DWORD) and Windows-1252 bytes, or after the marker
// 0xFF 0xFFFE a length in UTF-16 units and UTF-16LE; counts as WORD, or
// 0xFFFF + DWORD. Objects carry class records: 0x0000 null; 0xFFFF, schema
// WORD, name length WORD and ASCII name for a class met first; 0x8000 | index
// for a class met before. Classes and objects take indexes from one counter
// that starts at 1; an index of 0x7FFF or more is written as 0x7FFF and a
// DWORD (0x80000000 | index for a class).
//
// Reading never trusts the bytes: whatever is wrong (too few bytes, an
// unknown class or one not allowed at that place, a schema the class cannot
// read, a bad index, nesting deeper than MaxDepth) throws CArchiveException,
// and no allocation exceeds what the remaining bytes can hold.
//
// Every object has one owner: the reader hands each object to its caller,
// so a stored reference to an object read before (which would give that
// object a second owner) is refused as damaged, and the writer writes each
// object it is given in full.
//
// Not thread-safe; one archive is used by one thread at a time.
class CArchive
{
public:
    // The schema GetObjectSchema reports when no class record introduced the
    // object being read (the top-level item of an item file).
    static constexpr uint32_t NoSchema = 0xFFFFFFFF;
    // Objects nested deeper than this (an object inside an object ...) are a
    // damaged file.
    static constexpr int MaxDepth = 64;

    // An archive that stores; GetData() holds what was written.
    CArchive();
    // An archive that loads the given bytes.
    explicit CArchive(QByteArray data);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return !m_loading; }
    bool IsLoading() const { return m_loading; }

    // The bytes written so far, or the bytes being read.
    const QByteArray& GetData() const;
    // Loading: the bytes not read yet.
    qsizetype GetBytesLeft() const { return m_data.size() - m_position; }

    // Scalars. int is written as LONG (4 bytes), bool as one byte 0 or 1 (read:
    // any byte but 0 is true). Other types do not compile, so that a long or
    // an enum is never written in a size nobody chose.
    CArchive& operator<<(uint8_t value);
    CArchive& operator<<(uint16_t value);
    CArchive& operator<<(int32_t value);
    CArchive& operator<<(uint32_t value);
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);
    CArchive& operator<<(bool value);
    CArchive& operator<<(const QString& text);
    template <class T> CArchive& operator<<(T) = delete;

    CArchive& operator>>(uint8_t& value);
    CArchive& operator>>(uint16_t& value);
    CArchive& operator>>(int32_t& value);
    CArchive& operator>>(uint32_t& value);
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(bool& value);
    CArchive& operator>>(QString& text);
    template <class T> CArchive& operator>>(T&) = delete;

    // Element counts of arrays. ReadCount refuses a count whose elements,
    // each at least minElementBytes long, cannot fit in the bytes left.
    void WriteCount(uint32_t count);
    uint32_t ReadCount(qsizetype minElementBytes = 1);

    // One object with its class record, or the null tag for nullptr.
    void WriteObject(CArchiveObject* object);
    // Reads one object (nullptr for the null tag) of one of the allowed
    // classes: makes it by its class's factory and calls its Serialize with
    // the stored schema available through GetObjectSchema.
    std::unique_ptr<CArchiveObject> ReadObject(const CArchiveClassList& allowed);
    // The same, for allowed classes that all derive from T.
    template <class T>
    std::unique_ptr<T> ReadObject(const CArchiveClassList& allowed);

    // Loading, inside Serialize: the schema number stored in the class record
    // of the object being read, NoSchema when it has none. As in the
    // framework, the value is handed out once: a second call in the same
    // Serialize gives NoSchema.
    uint32_t GetObjectSchema();
    // Sets what the next GetObjectSchema returns (to read an object that has
    // no class record as a given schema).
    void SetObjectSchema(uint32_t schema) { m_objectSchema = schema; }

    // An array of objects in the framework's form: the count, then each
    // object with its class record. The range holds pointers or unique_ptrs.
    template <class Range>
    void WriteObjectArray(const Range& objects);
    // Reads such an array; a null element is a damaged file, since the
    // arrays that own their elements never hold one.
    template <class T>
    std::vector<std::unique_ptr<T>> ReadObjectArray(const CArchiveClassList& allowed);

    // An array of scalars (the framework's value arrays): the count, then the
    // elements. The container (QList or std::vector) holds one of the scalar
    // types above.
    template <class Container>
    void WriteArray(const Container& values);
    // Replaces the content of values. With expectedCount of 0 or more, an
    // array of another length is a damaged file (for arrays that run
    // parallel to another one, such as the masses of a sample's sieves).
    template <class Container>
    void ReadArray(Container& values, qsizetype expectedCount = -1);

private:
    struct LoadedEntry
    {
        const CArchiveClass* archiveClass; // nullptr: an object, or the null entry 0
        uint16_t schema;                   // the stored schema of a class
    };

    void WriteBytes(const char* bytes, qsizetype size);
    const char* ReadBytes(qint64 size);
    template <class T> CArchive& Put(T value);
    template <class T> CArchive& Get(T& value);

    void WriteStringLength(qsizetype length);
    bool ReadStringLength(uint32_t& length);
    // The text of the length Windows-1252 bytes at offset of the data.
    QString DecodeText(qsizetype offset, qsizetype length);

    void WriteClass(const CArchiveClass& archiveClass);
    LoadedEntry ReadNewClass();
    LoadedEntry LoadedClass(uint32_t index) const;
    uint32_t NextIndex();

    bool m_loading;
    // Storing: room ahead of what was written (m_written bytes), cut to
    // those when the data is asked for.
    mutable QByteArray m_data;
    qsizetype m_written = 0;
    QByteArray m_encoded; // storing: the last text encoded
    qsizetype m_position = 0;
    uint32_t m_mapCount = 1;
    QHash<const CArchiveClass*, uint32_t> m_storedClasses;
    std::vector<LoadedEntry> m_loaded;
    uint32_t m_objectSchema = NoSchema;
    int m_depth = 0;
    // Texts read lately, by a hash of their bytes: names repeat all through
    // a backup (each sample holds the same few sieves), so each is decoded
    // once and the items share it.
    struct ReadText
    {
        qsizetype offset = 0;
        qsizetype length = -1;
        QString text;
    };
    static constexpr size_t kReadTexts = 256;
    std::unique_ptr<ReadText[]> m_readTexts;
};

template <class T>
std::unique_ptr<T> CArchive::ReadObject(const CArchiveClassList& allowed)
{
    std::unique_ptr<CArchiveObject> object = ReadObject(allowed);
    T* typed = dynamic_cast<T*>(object.get());
    if (object && !typed)
        throw CArchiveException(CArchiveException::ClassNotAllowed);
    object.release();
    return std::unique_ptr<T>(typed);
}

template <class Range>
void CArchive::WriteObjectArray(const Range& objects)
{
    WriteCount(static_cast<uint32_t>(std::size(objects)));
    for (const auto& object : objects)
        WriteObject(std::to_address(object));
}

template <class T>
std::vector<std::unique_ptr<T>> CArchive::ReadObjectArray(const CArchiveClassList& allowed)
{
    // The shortest element is a two-byte tag.
    const uint32_t count = ReadCount(2);
    std::vector<std::unique_ptr<T>> objects;
    objects.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<T> object = ReadObject<T>(allowed);
        if (!object)
            throw CArchiveException(CArchiveException::BadFormat);
        objects.push_back(std::move(object));
    }
    return objects;
}

template <class Container>
void CArchive::WriteArray(const Container& values)
{
    WriteCount(static_cast<uint32_t>(std::size(values)));
    for (const auto& value : values)
        *this << value;
}

template <class Container>
void CArchive::ReadArray(Container& values, qsizetype expectedCount)
{
    using Value = typename Container::value_type;
    static_assert(std::is_arithmetic_v<Value>, "ReadArray reads arrays of scalars");
    const uint32_t count = ReadCount(sizeof(Value));
    if (expectedCount >= 0 && count != expectedCount)
        throw CArchiveException(CArchiveException::BadCount);
    values.clear();
    values.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Value value;
        *this >> value;
        values.push_back(value);
    }
}
