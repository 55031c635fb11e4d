#include "tests/editors/EditorTest.h"

#include "editors/CEditMixFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "editors/CEditorClosedNotice.h"
#include "model/CItemDocument.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/InitialSieves.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace editortest {

namespace {

// Sieves of the schema's initial rows: 38.1, 19.1, 4.75 and 0.075 mm.
using kivtest::kSieve38;
using kivtest::kSieve19;
using kivtest::kSieve4;

std::unique_ptr<CEditItemFrame> MakeFrame(uint8_t kind, std::unique_ptr<CItemDocument> document)
{
    switch (kind) {
    case KindSample:
        return std::make_unique<CEditSampleFrame>(std::move(document));
    case KindMix:
        return std::make_unique<CEditMixFrame>(std::move(document));
    default:
        return std::make_unique<CEditSpecFrame>(std::move(document));
    }
}

} // namespace

bool NoticeRecorder::event(QEvent* e)
{
    if (auto* notice = dynamic_cast<CKivNotice*>(e)) {
        auto* closed = dynamic_cast<CEditorClosedNotice*>(e);
        notices.append({ e->type(), notice->First(), notice->Second(),
                         closed ? closed->GetEditor() : nullptr });
        return true;
    }
    return QObject::event(e);
}

bool NoticeRecorder::eventFilter(QObject*, QEvent* e)
{
    if (dynamic_cast<CKivNotice*>(e))
        event(e);
    return false;
}

QList<NoticeRecorder::Notice> NoticeRecorder::Of(QEvent::Type type) const
{
    QList<Notice> found;
    for (const Notice& n : notices)
        if (n.type == type)
            found.append(n);
    return found;
}

void EditorTest::SetUp()
{
    kivtest::ClearProfile();
    m_db = std::make_unique<kivtest::TempDatabase>(kivtest::Driver::Sqlite);
    ASSERT_TRUE(m_db->Available()) << m_db->SkipReason().toStdString();
    SetDataSources(&sources);
    ASSERT_EQ(AddSource(QStringLiteral("Lab"), *m_db), 1);
}

void EditorTest::TearDown()
{
    SetDataSources(nullptr);
    kivtest::ClearProfile();
}

uint8_t EditorTest::AddSource(const QString& name, const kivtest::TempDatabase& database)
{
    const uint8_t n = sources.Add(name, database.ConnectionString(), false);
    EXPECT_TRUE(sources.Connect(n));
    EXPECT_TRUE(sources.GenerateSchema(n));
    return n;
}

uint8_t EditorTest::AddSecondSource()
{
    m_secondDb = std::make_unique<kivtest::TempDatabase>(kivtest::Driver::Sqlite);
    return AddSource(QStringLiteral("Site"), *m_secondDb);
}

int32_t EditorTest::StoreSample(const QString& name, uint8_t dataSource)
{
    CSample sample(dataSource, 0, true);
    sample.SetName(name);
    sample.SetGrossMass(1000.0);
    sample.AddSieve(kSieve38, 100.0);
    sample.AddSieve(kSieve19, 400.0);
    EXPECT_TRUE(sample.Save());
    return sample.GetId();
}

int32_t EditorTest::StoreMix(const QString& name, int32_t sampleId, uint8_t dataSource)
{
    CMix mix(dataSource, 0, true);
    mix.SetName(name);
    mix.AddSample(sampleId, 1.0, 0xFF, false);
    EXPECT_TRUE(mix.Save());
    return mix.GetId();
}

int32_t EditorTest::StoreSpec(const QString& name, uint8_t dataSource)
{
    CSpec spec(dataSource, 0, true);
    spec.SetName(name);
    spec.AddSieve(kSieve19, 1.0, 0.8);
    spec.AddSieve(kSieve4, 0.6, 0.3);
    EXPECT_TRUE(spec.Save());
    return spec.GetId();
}

int32_t EditorTest::StoreItem(uint8_t kind, const QString& name, uint8_t dataSource)
{
    switch (kind) {
    case KindSample:
        return StoreSample(name, dataSource);
    case KindMix:
        return StoreMix(name, StoreSample(name + QStringLiteral(" sand"), dataSource), dataSource);
    default:
        return StoreSpec(name, dataSource);
    }
}

std::unique_ptr<CEditItemFrame> EditorTest::OpenStored(uint8_t kind, int32_t id, uint8_t dataSource)
{
    auto document = std::make_unique<CItemDocument>();
    document->SetItemRef(dataSource, kind, id);
    return OpenDocument(std::move(document));
}

std::unique_ptr<CEditItemFrame> EditorTest::OpenDocument(std::unique_ptr<CItemDocument> document)
{
    const uint8_t kind = document->GetItem() ? document->GetItem()->GetKind() : uint8_t(KindSample);
    std::unique_ptr<CEditItemFrame> frame = MakeFrame(kind, std::move(document));
    frame->SetNotifyWnd(&recorder);
    frame->InitialUpdateFrame(true);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    return frame;
}

std::unique_ptr<CEditItemFrame> EditorTest::OpenFromFile(uint8_t kind)
{
    return OpenFromFile(kind, StoreItem(kind, QStringLiteral("Filed")));
}

std::unique_ptr<CEditItemFrame> EditorTest::OpenFromFile(uint8_t kind, int32_t id)
{
    CItemDocument stored;
    stored.SetItemRef(1, kind, id);
    // A folder of its own: test programs run side by side.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("item.orx"));
    EXPECT_TRUE(stored.OnSaveDocument(path));
    auto document = std::make_unique<CItemDocument>();
    EXPECT_TRUE(document->OnOpenDocument(path));
    return OpenDocument(std::move(document));
}

void EditorTest::Pick(CEditItemFrame& frame, int commandId)
{
    frame.Commands().UpdateActions();
    QAction* action = frame.Commands().Action(commandId);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
}

bool EditorTest::Enabled(CEditItemFrame& frame, int commandId)
{
    frame.Commands().UpdateActions();
    return frame.Commands().Action(commandId)->isEnabled();
}

QString EditorTest::Pane(CEditItemFrame& frame, const char* name)
{
    frame.UpdateStatusPanes();
    auto* pane = frame.findChild<QLabel*>(QString::fromLatin1(name));
    return pane ? pane->text() : QStringLiteral("<no pane>");
}

} // namespace editortest

namespace editortest {

void EditorTest::TypeName(CEditItemFrame& frame, const QString& name)
{
    auto* field = frame.findChild<QLineEdit*>(QStringLiteral("nameField"));
    ASSERT_NE(field, nullptr);
    kivtest::Type(field, name);
}

} // namespace editortest
