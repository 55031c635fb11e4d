#include "model/CDataSourceBackup.h"

#include "tests/db/KivDatabaseTest.h"
#include "tests/platform/ByteBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

namespace {

// The backup of a source that holds only what the schema creates, byte by
// byte: the system's field types, three empty required-field arrays, five
// empty folder arrays, the sieves largest first, the fluids, and three empty
// item arrays. Objects and classes share one index count in the archive
// (CField class 1, its fields 2 to 8; CSieve class 9, sieves 10 to 56;
// COther class 57).
class DataSourceBackupBytesTest : public kivtest::KivDatabaseTest
{
protected:
    static void Text(ByteBuilder& b, const char* cp1252)
    {
        b.U8(static_cast<uint8_t>(std::strlen(cp1252))).Raw(cp1252);
    }
    static void Float(ByteBuilder& b, float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        b.U32(bits);
    }
    static QByteArray FreshSourceBytes()
    {
        struct FieldType { const char* name; uint16_t type; };
        const FieldType fields[] = { { "Type", 1 }, { "Date Taken", 3 }, { "Date Entered", 3 },
                                     { "Source", 1 }, { "Customer", 1 }, { "Entered By", 1 },
                                     { "Created By", 1 } };
        struct Sieve { const char* metric; const char* mesh; float size; };
        // Ids 1 to 47 in this order; "\xB5" is the micro sign in cp1252.
        const Sieve sieves[] = {
            { "20\xB5m", "#635", 0.02f },    { "25\xB5m", "#500", 0.025f },
            { "32\xB5m", "#450", 0.032f },   { "38\xB5m", "#400", 0.038f },
            { "45\xB5m", "#325", 0.045f },   { "53\xB5m", "#270", 0.053f },
            { "63\xB5m", "#230", 0.063f },   { "75\xB5m", "#200", 0.075f },
            { "90\xB5m", "#170", 0.09f },    { "106\xB5m", "#140", 0.106f },
            { "125\xB5m", "#120", 0.125f },  { "150\xB5m", "#100", 0.150f },
            { "180\xB5m", "#80", 0.18f },    { "212\xB5m", "#70", 0.212f },
            { "250\xB5m", "#60", 0.25f },    { "300\xB5m", "#50", 0.3f },
            { "355\xB5m", "#45", 0.355f },   { "425\xB5m", "#40", 0.425f },
            { "500\xB5m", "#35", 0.5f },     { "600\xB5m", "#30", 0.6f },
            { "710\xB5m", "#25", 0.71f },    { "850\xB5m", "#20", 0.85f },
            { "1.00mm", "#18", 1.0f },       { "1.18mm", "#16", 1.18f },
            { "1.40mm", "#14", 1.4f },       { "1.70mm", "#12", 1.7f },
            { "2.00mm", "#10", 2.0f },       { "2.36mm", "#8", 2.36f },
            { "2.80mm", "#7", 2.8f },        { "3.35mm", "#6", 3.35f },
            { "4.00mm", "#5", 4.0f },        { "4.75mm", "#4", 4.75f },
            { "5.66mm", "#3.5", 5.66f },     { "6.35mm", "1/4\"", 6.35f },
            { "6.73mm", "0.265\"", 6.73f },  { "8.00mm", "5/16\"", 8.0f },
            { "9.5mm", "3/8\"", 9.5f },      { "11.2mm", "7/16\"", 11.2f },
            { "12.7mm", "1/2\"", 12.7f },    { "16.0mm", "5/8\"", 16.0f },
            { "19.1mm", "3/4\"", 19.1f },    { "22.6mm", "7/8\"", 22.6f },
            { "25.4mm", "1\"", 25.4f },      { "38.1mm", "1 1/2\"", 38.1f },
            { "50.8mm", "2\"", 50.8f },      { "76.2mm", "3\"", 76.2f },
            { "101.6mm", "4\"", 101.6f },
        };
        const char* const fluids[] = { "Water", "Bitumen", "Oil" };

        ByteBuilder b;
        b.U16(7);
        for (int i = 0; i < 7; ++i) {
            if (i == 0)
                b.NewClass(1, "CField");
            else
                b.U16(0x8001);
            b.U32(i + 1);
            Text(b, fields[i].name);
            Text(b, "");
            b.U16(fields[i].type).U32(1);
        }
        for (int empty = 0; empty < 3 + 5; ++empty)
            b.U16(0); // required fields, folders
        b.U16(47);
        for (int id = 47; id >= 1; --id) {
            const Sieve& sieve = sieves[id - 1];
            if (id == 47)
                b.NewClass(2, "CSieve");
            else
                b.U16(0x8009);
            b.U8(0).U8(0).U32(id);
            Text(b, sieve.metric);
            b.U16(0); // no custom fields
            Float(b, sieve.size);
            Text(b, sieve.metric);
            Text(b, sieve.mesh);
        }
        b.U16(3);
        for (int id = 1; id <= 3; ++id) {
            if (id == 1)
                b.NewClass(1, "COther");
            else
                b.U16(0x8039);
            b.U8(0).U8(0).U32(id);
            Text(b, fluids[id - 1]);
            b.U16(0).U32(0).U32(0); // no fields, cost 0.0
        }
        for (int empty = 0; empty < 3; ++empty)
            b.U16(0); // specifications, samples, mixes
        return b.Bytes();
    }
};

TEST_P(DataSourceBackupBytesTest, FreshSourceGivesTheBytesWrittenByHand)
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("fresh.bak"));
    ASSERT_TRUE(CDataSourceBackup::BackupToFile(ds, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toHex().toStdString(), FreshSourceBytes().toHex().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Drivers, DataSourceBackupBytesTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
