#include "editors/CKivDocTemplate.h"

#include "model/CItemDocument.h"
#include "res/StringTable.h"

#include <QFileInfo>

CKivDocTemplate::CKivDocTemplate(unsigned resourceId, uint8_t itemKind)
    : m_nResourceId(resourceId), m_nItemKind(itemKind)
{
}

CKivDocTemplate::~CKivDocTemplate() = default;

QString CKivDocTemplate::GetDocString(DocStringIndex index) const
{
    return CStringTable::Load(m_nResourceId).section(QLatin1Char('\n'), index, index);
}

CKivDocTemplate::Confidence CKivDocTemplate::MatchDocType(const QString& path, CItemDocument*& match)
{
    match = nullptr;
    // A folder, FIFO or device would block or fail the read.
    if (!QFileInfo(path).isFile())
        return noAttempt;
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
