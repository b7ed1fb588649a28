#include "ui/pane_document.h"

#include <QByteArray>

#include <cstddef>
#include <new>
#include <utility>

namespace sorvanta {

#ifdef SORVANTA_HAVE_QSCINTILLA

#if defined(_WIN32) && !defined(_WIN64)
#define SORVANTA_SCINTILLA_METHOD __stdcall
#else
#define SORVANTA_SCINTILLA_METHOD
#endif

} // namespace sorvanta

// The loader SCI_CREATELOADER hands out, as Scintilla documents it: its three
// methods in their order, and no destructor (Release ends it). QScintilla
// installs no header for it. Declared under Scintilla's own name, outside any
// namespace, as Scintilla declares it: so it is the library's type, and a call
// through it a call through the type the object has (the sanitizer's vptr
// check holds the program to that).
class ILoader {
public:
    virtual int SORVANTA_SCINTILLA_METHOD Release() = 0;
    virtual int SORVANTA_SCINTILLA_METHOD AddData(const char* data, std::ptrdiff_t length) = 0;
    virtual void* SORVANTA_SCINTILLA_METHOD ConvertToDocument() = 0;

protected:
    ~ILoader() = default;
};

namespace sorvanta {

PaneDocument::PaneDocument(PaneDocument&& other) noexcept
    : loader_(std::exchange(other.loader_, nullptr)), document_(std::exchange(other.document_, nullptr))
{
}

PaneDocument& PaneDocument::operator=(PaneDocument&& other) noexcept
{
    if (this != &other) {
        release();
        loader_ = std::exchange(other.loader_, nullptr);
        document_ = std::exchange(other.document_, nullptr);
    }
    return *this;
}

PaneDocument::~PaneDocument()
{
    release();
}

bool PaneDocument::load(const QString& text)
{
    try {
        return load(text.toUtf8());
    } catch (const std::bad_alloc&) {
        release();
        return false;
    }
}

bool PaneDocument::load(const QByteArray& bytes)
{
    if (!loader_ || document_)
        return false; // none made, or loaded already
    try {
        // One piece: the document then grows once, to its size. Fed in
        // slices it regrows (and copies itself) a score of times.
        constexpr int ok = 0; // SC_STATUS_OK
        if (loader_->AddData(bytes.constData(), bytes.size()) != ok) {
            release();
            return false;
        }
    } catch (const std::bad_alloc&) {
        release();
        return false;
    }
    document_ = loader_->ConvertToDocument();
    return true;
}

void* PaneDocument::take()
{
    void* document = std::exchange(document_, nullptr);
    loader_ = nullptr; // its reference goes with the document
    return document;
}

void PaneDocument::release()
{
    // The same object either way: a converted loader is the document.
    if (loader_)
        loader_->Release();
    loader_ = nullptr;
    document_ = nullptr;
}

#else

// QPlainTextEdit takes its text on the window's thread: nothing to prepare.
PaneDocument::PaneDocument(PaneDocument&&) noexcept {}
PaneDocument& PaneDocument::operator=(PaneDocument&&) noexcept
{
    return *this;
}
PaneDocument::~PaneDocument() = default;
bool PaneDocument::load(const QString&)
{
    return false;
}
bool PaneDocument::load(const QByteArray&)
{
    return false;
}
void* PaneDocument::take()
{
    return nullptr;
}
void PaneDocument::release() {}

#endif

} // namespace sorvanta
