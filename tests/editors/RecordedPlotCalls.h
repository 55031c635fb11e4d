#pragma once

#include "platform/com/CClassRegistry.h"
#include "plotctl/Tessaplot.h"

#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <gtest/gtest.h>

namespace editortest {

// While one lives, the stand-in control of tests/editors/recordingplot is
// registered under the plot's class id: every plot control made meanwhile
// is one, and writes each call it gets as a line of text,
// "AddPercPassingSpec(9.5, 0.7, 1)", into a log that Take reads. The test
// program names the library's file in RECORDING_PLOT_LIBRARY.
class RecordedPlotCalls
{
public:
    RecordedPlotCalls() : m_previous(CClassRegistry::Value(Key()))
    {
        EXPECT_TRUE(CClassRegistry::SetValue(Key(), QString(), LibraryPath()));
        m_library.setFileName(LibraryPath());
        m_take = reinterpret_cast<TakeCalls>(m_library.resolve("KivTakeRecordedPlotCalls"));
        EXPECT_NE(m_take, nullptr) << m_library.errorString().toStdString();
    }
    ~RecordedPlotCalls() { CClassRegistry::SetValue(Key(), QString(), m_previous); }
    RecordedPlotCalls(const RecordedPlotCalls&) = delete;
    RecordedPlotCalls& operator=(const RecordedPlotCalls&) = delete;

    bool IsReady() const { return m_take != nullptr; }
    // The calls since the last Take, in order; the log is emptied.
    QStringList Take() const
    {
        QStringList calls;
        if (m_take)
            m_take(&calls);
        return calls;
    }

private:
    using TakeCalls = void (*)(QStringList*);
    static QString Key() { return QStringLiteral("CLSID\\%1\\InprocServer32").arg(CLSID_GradingPlot.ToString()); }
    static QString LibraryPath() { return QFileInfo(QStringLiteral(RECORDING_PLOT_LIBRARY)).absoluteFilePath(); }

    QString m_previous;
    QLibrary m_library;
    TakeCalls m_take = nullptr;
};

} // namespace editortest
