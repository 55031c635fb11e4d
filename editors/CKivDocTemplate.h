#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class CItemDocument;
class QWidget;

// The document template of one editable item kind (sample, mix,
// specification): its document strings, whether a file is an item file of
// its kind, and the empty documents of its editors. The application keeps
// one per kind for the program's lifetime. GUI thread only.
class CKivDocTemplate
{
public:
    // How well a file suits a template; the highest answer wins.
    enum Confidence {
        noAttempt = 0,
        maybeAttemptForeign = 1,
        maybeAttemptNative = 2,
        yesAttemptForeign = 3,
        yesAttemptNative = 4,
        yesAlreadyOpen = 5
    };
    // The parts of the document string, separated by line breaks.
    enum DocStringIndex {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6
    };

    // The document string is the string table's text of the resource id.
    CKivDocTemplate(unsigned resourceId, uint8_t itemKind);
    ~CKivDocTemplate();

    unsigned GetResourceId() const { return m_nResourceId; }
    uint8_t GetItemKind() const { return m_nItemKind; }
    QString GetDocString(DocStringIndex index) const;

    // yesAttemptNative when the path is a readable item file holding an
    // item of this template's kind, whatever the file's extension (the
    // kind byte decides, not the name); noAttempt otherwise, also for
    // anything that is not a regular file, which is never read. match is
    // set to null: the template keeps no open documents. Shows nothing.
    Confidence MatchDocType(const QString& path, CItemDocument*& match);

    // A new empty document for an editor of this kind.
    std::unique_ptr<CItemDocument> CreateNewDocument();

    // The editor window that the latest file opening created (not owned).
    QWidget* m_pLastFrame = nullptr;

private:
    unsigned m_nResourceId;
    uint8_t m_nItemKind;
};
