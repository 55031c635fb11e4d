#include "tests/support/TessaplotRegistration.h"

#include "platform/com/CInprocServer.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kivtest {

namespace {

// Registers the library for the whole run into a registry file of its own,
// as kivregsvr would, so hosts create the control by its class id.
class CTessaplotRegistration : public testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("KIV_COM_REGISTRY", m_dir.filePath(QStringLiteral("classes.ini")).toUtf8());
        HRESULT hr = E_FAIL;
        QString error;
        const CInprocServer* server = CInprocServer::Load(TessaplotLibraryPath(), &hr, &error);
        ASSERT_NE(server, nullptr) << error.toStdString();
        ASSERT_EQ(server->RegisterServer(), S_OK);
    }

private:
    QTemporaryDir m_dir;
};

[[maybe_unused]] testing::Environment* const g_registration =
    testing::AddGlobalTestEnvironment(new CTessaplotRegistration);

} // namespace

QString TessaplotLibraryPath()
{
    return QFileInfo(QStringLiteral(TESSAPLOT_LIBRARY)).absoluteFilePath();
}

} // namespace kivtest
