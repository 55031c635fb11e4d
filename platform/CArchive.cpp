#include "platform/CArchive.h"

#include "platform/CWindows1252.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace {

const uint16_t kNullTag = 0x0000;
const uint16_t kNewClassTag = 0xFFFF;
const uint16_t kClassTag = 0x8000;
const uint32_t kBigClassTag = 0x80000000u;
const uint16_t kBigObjectTag = 0x7FFF;
const uint32_t kMaxMapCount = 0x3FFFFFFEu;

const uint8_t kLongLength = 0xFF;
const uint16_t kUnicodeMarker = 0xFFFE;
const uint16_t kDwordLength = 0xFFFF;
const uint16_t kDwordCount = 0xFFFF;

// Restores the reader's per-object state however Serialize ends.
class ObjectScope
{
public:
    ObjectScope(int& depth, uint32_t& objectSchema, uint32_t schema)
        : m_depth(depth), m_objectSchema(objectSchema), m_savedSchema(objectSchema)
    {
        ++m_depth;
        m_objectSchema = schema;
    }
    ~ObjectScope()
    {
        --m_depth;
        m_objectSchema = m_savedSchema;
    }
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;

private:
    int& m_depth;
    uint32_t& m_objectSchema;
    uint32_t m_savedSchema;
};

} // namespace

CArchive::CArchive() : m_loading(false)
{
}

CArchive::CArchive(QByteArray data) : m_loading(true), m_data(std::move(data))
{
    // Index 0 is the null object.
    m_loaded.push_back({nullptr, 0});
}

// --- bytes and scalars -----------------------------------------------------

const QByteArray& CArchive::GetData() const
{
    if (!m_loading)
        m_data.truncate(m_written);
    return m_data;
}

void CArchive::WriteBytes(const char* bytes, qsizetype size)
{
    // Most writes are a few bytes: copied into room grown geometrically,
    // instead of growing the array by each of them.
    if (m_written + size > m_data.size())
        m_data.resize(std::max({ 2 * m_data.size(), m_written + size, qsizetype(4096) }));
    std::memcpy(m_data.data() + m_written, bytes, size_t(size));
    m_written += size;
}

const char* CArchive::ReadBytes(qint64 size)
{
    if (size < 0 || size > GetBytesLeft())
        throw CArchiveException(CArchiveException::EndOfFile);
    const char* bytes = m_data.constData() + m_position;
    m_position += static_cast<qsizetype>(size);
    return bytes;
}

template <class T>
CArchive& CArchive::Put(T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    WriteBytes(bytes, sizeof(T));
    return *this;
}

template <class T>
CArchive& CArchive::Get(T& value)
{
    value = qFromLittleEndian<T>(ReadBytes(sizeof(T)));
    return *this;
}

CArchive& CArchive::operator<<(uint8_t value) { return Put(value); }

CArchive& CArchive::operator<<(uint16_t value) { return Put(value); }

CArchive& CArchive::operator<<(int32_t value) { return Put(value); }

CArchive& CArchive::operator<<(uint32_t value) { return Put(value); }

CArchive& CArchive::operator<<(float value) { return Put(std::bit_cast<uint32_t>(value)); }

CArchive& CArchive::operator<<(double value) { return Put(std::bit_cast<uint64_t>(value)); }

CArchive& CArchive::operator<<(bool value)
{
    return *this << static_cast<uint8_t>(value ? 1 : 0);
}

CArchive& CArchive::operator>>(uint8_t& value) { return Get(value); }

CArchive& CArchive::operator>>(uint16_t& value) { return Get(value); }

CArchive& CArchive::operator>>(int32_t& value) { return Get(value); }

CArchive& CArchive::operator>>(uint32_t& value) { return Get(value); }

CArchive& CArchive::operator>>(float& value)
{
    uint32_t bits;
    Get(bits);
    value = std::bit_cast<float>(bits);
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    uint64_t bits;
    Get(bits);
    value = std::bit_cast<double>(bits);
    return *this;
}

CArchive& CArchive::operator>>(bool& value)
{
    uint8_t byte;
    Get(byte);
    value = byte != 0;
    return *this;
}

// --- strings ---------------------------------------------------------------

void CArchive::WriteStringLength(qsizetype length)
{
    if (length < kLongLength) {
        *this << static_cast<uint8_t>(length);
    } else if (length < kUnicodeMarker) {
        *this << kLongLength << static_cast<uint16_t>(length);
    } else {
        *this << kLongLength << kDwordLength << static_cast<uint32_t>(length);
    }
}

// False when the Unicode marker stands where a length was expected.
bool CArchive::ReadStringLength(uint32_t& length)
{
    uint8_t byteLength;
    *this >> byteLength;
    if (byteLength < kLongLength) {
        length = byteLength;
        return true;
    }
    uint16_t wordLength;
    *this >> wordLength;
    if (wordLength == kUnicodeMarker)
        return false;
    if (wordLength == kDwordLength)
        *this >> length;
    else
        length = wordLength;
    return true;
}

CArchive& CArchive::operator<<(const QString& text)
{
    // Encoded into a buffer the archive keeps: a backup writes names by the
    // hundred thousand.
    if (CWindows1252::Encode(text, m_encoded)) {
        WriteStringLength(m_encoded.size());
        WriteBytes(m_encoded.constData(), m_encoded.size());
        return *this;
    }
    *this << kLongLength << kUnicodeMarker;
    WriteStringLength(text.size());
    for (QChar unit : text)
        *this << static_cast<uint16_t>(unit.unicode());
    return *this;
}

CArchive& CArchive::operator>>(QString& text)
{
    uint32_t length;
    const bool unicode = !ReadStringLength(length);
    if (unicode && !ReadStringLength(length))
        throw CArchiveException(CArchiveException::BadFormat);
    if (!unicode) {
        const qsizetype offset = m_position;
        ReadBytes(length);
        text = DecodeText(offset, length);
        return *this;
    }
    const char* bytes = ReadBytes(qint64(length) * 2);
    text.resize(length);
    for (uint32_t i = 0; i < length; ++i)
        text[i] = QChar(qFromLittleEndian<uint16_t>(bytes + 2 * qsizetype(i)));
    return *this;
}

QString CArchive::DecodeText(qsizetype offset, qsizetype length)
{
    const QByteArrayView bytes(m_data.constData() + offset, length);
    if (length == 0)
        return CWindows1252::Decode(bytes);
    if (!m_readTexts)
        m_readTexts = std::make_unique<ReadText[]>(kReadTexts);
    ReadText& slot = m_readTexts[qHash(bytes) % kReadTexts];
    if (slot.length != length || QByteArrayView(m_data.constData() + slot.offset, length) != bytes)
        slot = { offset, length, CWindows1252::Decode(bytes) };
    return slot.text;
}

// --- counts ----------------------------------------------------------------

void CArchive::WriteCount(uint32_t count)
{
    if (count < kDwordCount) {
        *this << static_cast<uint16_t>(count);
    } else {
        *this << kDwordCount << count;
    }
}

uint32_t CArchive::ReadCount(qsizetype minElementBytes)
{
    uint16_t wordCount;
    *this >> wordCount;
    uint32_t count = wordCount;
    if (wordCount == kDwordCount)
        *this >> count;
    if (qint64(count) * minElementBytes > GetBytesLeft())
        throw CArchiveException(CArchiveException::EndOfFile);
    return count;
}

// --- objects ---------------------------------------------------------------

uint32_t CArchive::NextIndex()
{
    if (m_mapCount >= kMaxMapCount) {
        if (m_loading)
            throw CArchiveException(CArchiveException::BadIndex);
        throw std::overflow_error("too many objects for one archive");
    }
    return m_mapCount++;
}

void CArchive::WriteClass(const CArchiveClass& archiveClass)
{
    const auto known = m_storedClasses.constFind(&archiveClass);
    if (known != m_storedClasses.constEnd()) {
        const uint32_t index = *known;
        if (index < kBigObjectTag)
            *this << static_cast<uint16_t>(kClassTag | index);
        else
            *this << kBigObjectTag << (kBigClassTag | index);
        return;
    }
    const QByteArray& name = archiveClass.GetName();
    *this << kNewClassTag << archiveClass.GetSchema() << static_cast<uint16_t>(name.size());
    WriteBytes(name.constData(), name.size());
    m_storedClasses.insert(&archiveClass, NextIndex());
}

void CArchive::WriteObject(CArchiveObject* object)
{
    if (!object) {
        *this << kNullTag;
        return;
    }
    WriteClass(object->GetArchiveClass());
    NextIndex();
    object->Serialize(*this);
}

CArchive::LoadedEntry CArchive::ReadNewClass()
{
    uint16_t schema;
    uint16_t nameLength;
    *this >> schema >> nameLength;
    const char* name = ReadBytes(nameLength);
    const CArchiveClass* archiveClass = CArchiveClass::Find(QByteArrayView(name, nameLength));
    if (!archiveClass)
        throw CArchiveException(CArchiveException::UnknownClass);
    if (schema != archiveClass->GetSchema() && !archiveClass->IsVersionable())
        throw CArchiveException(CArchiveException::BadSchema);
    NextIndex();
    m_loaded.push_back({archiveClass, schema});
    return m_loaded.back();
}

CArchive::LoadedEntry CArchive::LoadedClass(uint32_t index) const
{
    if (index >= m_loaded.size() || !m_loaded[index].archiveClass)
        throw CArchiveException(CArchiveException::BadIndex);
    return m_loaded[index];
}

std::unique_ptr<CArchiveObject> CArchive::ReadObject(const CArchiveClassList& allowed)
{
    uint16_t wordTag;
    *this >> wordTag;
    uint32_t tag;
    if (wordTag == kBigObjectTag)
        *this >> tag;
    else
        tag = (uint32_t(wordTag & kClassTag) << 16) | uint16_t(wordTag & ~kClassTag);

    if (!(tag & kBigClassTag)) {
        if (tag == kNullTag)
            return nullptr;
        // A reference to an object: one read before would get a second
        // owner, and any other index is not an object at all.
        throw CArchiveException(CArchiveException::BadIndex);
    }

    const LoadedEntry entry =
        wordTag == kNewClassTag ? ReadNewClass() : LoadedClass(tag & ~kBigClassTag);
    if (!allowed.contains(entry.archiveClass))
        throw CArchiveException(CArchiveException::ClassNotAllowed);
    if (m_depth >= MaxDepth)
        throw CArchiveException(CArchiveException::TooDeep);

    std::unique_ptr<CArchiveObject> object = entry.archiveClass->CreateObject();
    NextIndex();
    m_loaded.push_back({nullptr, 0});
    ObjectScope scope(m_depth, m_objectSchema, entry.schema);
    object->Serialize(*this);
    return object;
}

uint32_t CArchive::GetObjectSchema()
{
    const uint32_t schema = m_objectSchema;
    m_objectSchema = NoSchema;
    return schema;
}
