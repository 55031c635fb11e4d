/*
 * Ties one item kind to its editor window class and its document strings. A file is judged by
 * loading it and comparing the kind of the item inside, either silently in MatchDocType or with
 * messages in OpenDocumentFile. Opening builds the window around an empty document first, then
 * reads the file into it, and hands the window over only when both the read and the kind check
 * succeed.
 */
#include "editors/CKivDocTemplate.h"

#include "db/CDataSources.h"
#include "editors/CEditMixFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "model/CItemDocument.h"
#include "platform/CPrompter.h"
#include "res/StringTable.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr unsigned kOtherKind = 61504;

} // namespace

CKivDocTemplate::CKivDocTemplate(unsigned resourceId, uint8_t itemKind)
    : m_nResourceId(resourceId), m_nItemKind(itemKind)
{
}

CKivDocTemplate::~CKivDocTemplate() = default;

QString CKivDocTemplate::GetDocString(DocStringIndex index) const
{
    // Sections count from 0: for "A\nB\nC" index 1 gives "B", and an index past the last part
    // gives an empty string.
    return CStringTable::Load(m_nResourceId).section(QLatin1Char('\n'), index, index);
}

CKivDocTemplate::Confidence CKivDocTemplate::MatchDocType(const QString& path, CItemDocument*& match)
{
    match = nullptr;
    // A folder, FIFO or device would block or fail the read.
    if (!QFileInfo(path).isFile())
        return noAttempt;
    // A throwaway document, freed on return, so that asking about a file leaves nothing open.
    const std::unique_ptr<CItemDocument> scratch = CreateNewDocument();
    if (!scratch->LoadFromFile(path))
        return noAttempt;
    const CItem* item = scratch->GetItem();
    return item && item->GetKind() == m_nItemKind ? yesAttemptNative : noAttempt;
}

std::unique_ptr<CItemDocument> CKivDocTemplate::CreateNewDocument()
{
    return std::make_unique<CItemDocument>();
}

std::unique_ptr<CEditItemFrame> CKivDocTemplate::CreateNewFrame(std::unique_ptr<CItemDocument> document)
{
    switch (m_nItemKind) {
    case KindSample:
        return std::make_unique<CEditSampleFrame>(std::move(document));
    case KindMix:
        return std::make_unique<CEditMixFrame>(std::move(document));
    case KindSpec:
        return std::make_unique<CEditSpecFrame>(std::move(document));
    // An unknown kind gets no window, and the document passed in is freed with the parameter.
    default:
        return nullptr;
    }
}

void CKivDocTemplate::InitialUpdateFrame(CEditItemFrame& frame, bool visible)
{
    frame.InitialUpdateFrame(visible);
}

CItemDocument* CKivDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    // Cleared first, so every early return below leaves it null and not pointing at an earlier
    // window.
    m_pLastFrame = nullptr;
    std::unique_ptr<CEditItemFrame> frame = CreateNewFrame(CreateNewDocument());
    if (!frame)
        return nullptr;
    {
        CWaitCursor wait;
        // The document tells the user why a file cannot be read; the new
        // window goes with it.
        if (!frame->GetDocument()->OnOpenDocument(path))
            return nullptr;
    }
    // Each kind opens in its own editor, whatever the file is called.
    const uint8_t kind = frame->GetDocument()->GetItem()->GetKind();
    // On a mismatch the window and its document are destroyed by the unique_ptr after the message.
    if (kind != m_nItemKind) {
        CPrompter::Get().MessageBox(
            CStringTable::Format(kOtherKind, { QDir::toNativeSeparators(path),
                                               CDataSources::GetKindNoun(kind).toLower(),
                                               CDataSources::GetKindNoun(m_nItemKind).toLower() }),
            CPrompter::OK, CPrompter::Error);
        return nullptr;
    }
    frame->SetPathName(path);
    frame->setWindowTitle(QFileInfo(path).fileName());
    // Ownership leaves the unique_ptr here: from now on the caller must take the window, or it
    // leaks.
    m_pLastFrame = frame.release();
    InitialUpdateFrame(*m_pLastFrame, makeVisible);
    return m_pLastFrame->GetDocument();
}
