#include "platform/com/CClassRegistry.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/CInprocServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr CLSID kClass{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

// Each test gets its own registry file through KIV_COM_REGISTRY.
class ComRuntimeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("sub/classes.ini"));
        qputenv("KIV_COM_REGISTRY", m_file.toUtf8());
    }
    void TearDown() override { qunsetenv("KIV_COM_REGISTRY"); }

    QTemporaryDir m_dir;
    QString m_file;
};

TEST_F(ComRuntimeTest, RegistryFileCanBeOverridden)
{
    EXPECT_EQ(CClassRegistry::FilePath(), m_file);
    qunsetenv("KIV_COM_REGISTRY");
    EXPECT_EQ(CClassRegistry::FilePath(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + "/" KIV_ORGANIZATION "/classes.ini");
}

TEST_F(ComRuntimeTest, KeysHoldDefaultAndNamedValues)
{
    const QString key = "CLSID\\" + kClass.ToString();
    EXPECT_TRUE(CClassRegistry::Value(key).isNull());
    ASSERT_TRUE(CClassRegistry::SetValue(key, {}, "Test Class"));
    ASSERT_TRUE(CClassRegistry::SetValue(key + "\\InprocServer32", {}, "/x/libtest.so"));
    ASSERT_TRUE(CClassRegistry::SetValue(key + "\\InprocServer32", "ThreadingModel", "Apartment"));
    EXPECT_TRUE(QFile::exists(m_file));
    EXPECT_EQ(CClassRegistry::Value(key), "Test Class");
    EXPECT_EQ(CClassRegistry::Value(key + "\\InprocServer32"), "/x/libtest.so");
    EXPECT_EQ(CClassRegistry::Value(key + "\\InprocServer32", "ThreadingModel"), "Apartment");

    ASSERT_TRUE(CClassRegistry::RemoveKey(key));
    EXPECT_TRUE(CClassRegistry::Value(key).isNull());
    EXPECT_TRUE(CClassRegistry::Value(key + "\\InprocServer32", "ThreadingModel").isNull());
}

TEST_F(ComRuntimeTest, ProgIdLeadsToTheClassId)
{
    CLSID clsid = kClass;
    EXPECT_EQ(CLSIDFromProgID("Test.Class.1", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(clsid, IID_NULL);
    CClassRegistry::SetValue("Test.Class.1\\CLSID", {}, kClass.ToString());
    EXPECT_EQ(CLSIDFromProgID("Test.Class.1", &clsid), S_OK);
    EXPECT_EQ(clsid, kClass);
    CClassRegistry::SetValue("Broken.Class\\CLSID", {}, "not a class id");
    EXPECT_EQ(CLSIDFromProgID("Broken.Class", &clsid), CO_E_CLASSSTRING);
}

TEST_F(ComRuntimeTest, CreatingAnUnknownOrMissingClassFails)
{
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);

    CClassRegistry::SetValue("CLSID\\" + kClass.ToString() + "\\InprocServer32", {},
                             m_dir.filePath("libmissing.so"));
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              CO_E_DLLNOTFOUND);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ComRuntimeTest, LoaderReportsWhyALibraryWillNotServe)
{
    QFile junk(m_dir.filePath("libjunk.so"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    HRESULT hr = S_OK;
    QString error;
    EXPECT_EQ(CInprocServer::Load(junk.fileName(), &hr, &error), nullptr);
    EXPECT_EQ(hr, CO_E_DLLNOTFOUND);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
