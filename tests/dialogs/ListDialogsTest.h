#pragma once

#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "platform/CArchive.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/ReferenceDatabaseTest.h"

#include <QTreeWidget>
#include <memory>

namespace listdialogs {

// A source with samples in and out of a folder, two mixes and a
// specification, for the add and choose dialogs; the edited items are read
// back from the database as an editor opens them.
class ListDialogsTest : public kivtest::ReferenceDatabaseTest
{
protected:
    void SetUp() override;

    int32_t StoreSample(const QString& name, double gross);
    // The item as stored, read again (its details loaded).
    template <class T>
    std::unique_ptr<T> Read(int32_t id)
    {
        auto item = std::make_unique<T>(ds, id, false);
        EXPECT_TRUE(item->LoadDetails());
        return item;
    }
    static QByteArray Bytes(CItem& item)
    {
        CArchive ar;
        item.Serialize(ar);
        return ar.GetData();
    }

    // The list's entries as "text:key".
    static QStringList Entries(const QTreeWidget* list);
    static QTreeWidgetItem* Row(const QTreeWidget* list, const QString& text);
    static void ClickRow(QTreeWidget* list, const QString& text, Qt::KeyboardModifiers keys = {});
    static void DoubleClickRow(QTreeWidget* list, const QString& text, Qt::KeyboardModifiers keys = {});

    int32_t alpha = 0, bravo = 0, charlie = 0, delta = 0; // Charlie in folder 4 "Quarry"
    int32_t blend = 0;    // a mix of Alpha (0.75, fluids excluded) and Bravo (0.25)
    int32_t base = 0;     // a mix of Delta, contained in nothing
    int32_t envelope = 0; // a specification of sieves 10 and 20
};

} // namespace listdialogs
