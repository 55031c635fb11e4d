#pragma once

#include "db/CDataSources.h"
#include "editors/CEditItemFrame.h"
#include "platform/ui/CKivNotice.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDatabase.h"

#include <QList>
#include <QObject>
#include <gtest/gtest.h>
#include <memory>

namespace editortest {

// What a notify window was told: the notices in order.
class NoticeRecorder : public QObject
{
public:
    struct Notice
    {
        QEvent::Type type;
        uint32_t first;
        int32_t second;
        CEditItemFrame* editor; // the closed notice's editor
    };
    QList<Notice> notices;

    bool event(QEvent* e) override;
    // As an event filter it records what another object is told.
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The notices of one type.
    QList<Notice> Of(QEvent::Type type) const;
};

// Who of the views hears the editor's SendToViews, in order.
class NoticeOrder : public QObject
{
public:
    static QList<QObject*> Heard(CEditItemFrame& frame, const QList<QObject*>& views,
                                 QObject* except)
    {
        NoticeOrder order;
        for (QObject* view : views)
            view->installEventFilter(&order);
        frame.SendToViews(WM_KIV_SELECTSPEC, 0, -1, except);
        return order.m_heard;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == WM_KIV_SELECTSPEC)
            m_heard.append(watched);
        return false;
    }

private:
    QList<QObject*> m_heard;
};

// An editor test: a fresh SQLite database with the system's schema as data
// source 1, "Lab", connected; questions answered by a script; a fresh
// settings profile.
class EditorTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A second fresh source ("Site").
    uint8_t AddSecondSource();
    // A stored sample of two sieves (37.5 and 19 mm), its id.
    int32_t StoreSample(const QString& name, uint8_t dataSource = 1);
    int32_t StoreMix(const QString& name, int32_t sampleId, uint8_t dataSource = 1);
    int32_t StoreSpec(const QString& name, uint8_t dataSource = 1);
    int32_t StoreItem(uint8_t kind, const QString& name, uint8_t dataSource = 1);

    // An editor of the kind for a document, its notices to recorder,
    // initially updated and shown.
    std::unique_ptr<CEditItemFrame> OpenStored(uint8_t kind, int32_t id, uint8_t dataSource = 1);
    std::unique_ptr<CEditItemFrame> OpenDocument(std::unique_ptr<CItemDocument> document);
    // An editor of an item read from a file (data source 0): a new one of
    // the kind, or the stored item of that id written to the file.
    std::unique_ptr<CEditItemFrame> OpenFromFile(uint8_t kind);
    std::unique_ptr<CEditItemFrame> OpenFromFile(uint8_t kind, int32_t id);

    // Runs the editor's command as the user picks it from the menu.
    static void Pick(CEditItemFrame& frame, int commandId);
    static bool Enabled(CEditItemFrame& frame, int commandId);
    // Types into the Name band as a user does.
    static void TypeName(CEditItemFrame& frame, const QString& name);
    // The text of a status pane.
    static QString Pane(CEditItemFrame& frame, const char* name);

    QString Query(const QString& sql) const { return m_db->Scalar(sql); }
    bool Exec(const QString& sql) const { return m_db->Exec(sql); }

    kivtest::ScriptedPrompter prompter;
    NoticeRecorder recorder;
    CDataSources sources;

private:
    uint8_t AddSource(const QString& name, const kivtest::TempDatabase& database);

    std::unique_ptr<kivtest::TempDatabase> m_db;
    std::unique_ptr<kivtest::TempDatabase> m_secondDb;
};

} // namespace editortest
