#include "table/clipboard_data_ui.h"

#include "grid/text_bytes.h"
#include "table/cell_utf8.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>
#include <wx/strconv.h>

#include <langinfo.h>

#include <cstring>

// The window of this program that owns a selection, or null when another program owns it or
// nobody does. GDK asks the X server each time (GTK decides the same way whether to answer a
// request within the program). A stable part of GDK 3; its development files are not needed.
extern "C" GdkWindow* gdk_selection_owner_get(GdkAtom selection);

namespace
{
GdkAtom ClipboardAtom()
{
    wxTheClipboard->UsePrimarySelection(false);
    return wxTheClipboard->GTKGetClipboardAtom();
}

bool LocaleIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }
} // namespace

CellBytesData::CellBytesData(std::string bytes)
{
    // Past a NUL no program ever got anything, nor did this one's own paste.
    const size_t nul = bytes.find('\0');
    if (nul != std::string::npos)
        bytes.resize(nul);
    if (FirstMappedByte(bytes) != std::string::npos)
        m_mapped = CellBytesToUtf8(bytes);
    m_bytes = std::make_shared<const std::string>(std::move(bytes));
}

wxDataFormat CellBytesData::GetPreferredFormat(Direction) const { return wxDF_UNICODETEXT; }

// Nothing is ever pasted into this object: it only gives.
size_t CellBytesData::GetFormatCount(Direction dir) const { return dir == Get ? 2 : 0; }

void CellBytesData::GetAllFormats(wxDataFormat* formats, Direction dir) const
{
    if (dir != Get)
        return;
    formats[0] = wxDataFormat(wxDF_UNICODETEXT);
    formats[1] = wxDataFormat(wxDF_TEXT);
}

size_t CellBytesData::GetDataSize(const wxDataFormat& format) const
{
    return Served(format).size();
}

bool CellBytesData::GetDataHere(const wxDataFormat& format, void* buf) const
{
    if (!buf)
        return false;
    const std::string& bytes = Served(format);
    std::memcpy(buf, bytes.data(), bytes.size());
    return true;
}

const std::string& CellBytesData::Served(const wxDataFormat& format) const
{
    if (format == wxDF_UNICODETEXT)
        return Utf8();
    static const std::string none;
    if (format != wxDF_TEXT)
        return none;
    // In a UTF-8 locale the C library's conversion gives the UTF-8 itself.
    if (LocaleIsUtf8())
        return Utf8();
    // Another character set: the toolkit's own conversion, made once, when first asked for (the
    // program sets its locale once, at start).
    if (!m_localeBytes)
    {
        const wxCharBuffer converted = wxConvLibc.cWX2MB(BytesToText(*m_bytes).c_str());
        m_localeBytes = converted ? std::string(converted.data()) : std::string();
    }
    return *m_localeBytes;
}

bool ReceivedTextBytes::SetData(const wxDataFormat& format, size_t length, const void* buf)
{
    // As the toolkit's text object sets its text (src/common/dobjcmn.cpp): UTF-8 for
    // UTF8_STRING, the C library's character set for STRING; text that does not convert is
    // no text.
    if (!buf)
        return false;
    const wxMBConv& conv =
        format == wxDF_UNICODETEXT ? static_cast<const wxMBConv&>(wxConvUTF8) : wxConvLibc;
    const wxWCharBuffer text = conv.cMB2WC(static_cast<const char*>(buf), length, nullptr);
    m_bytes = TextToBytes(text.data(), text.length());
    return true;
}

bool OfferCellBytes(std::string bytes)
{
    // The clipboard owns the object from here on. One it holds without owning the selection
    // must not be taken for this program's block later: it goes.
    if (wxTheClipboard->SetData(new CellBytesData(std::move(bytes))))
        return true;
    wxTheClipboard->Clear();
    return false;
}

std::shared_ptr<const std::string> OwnClipboardBytes()
{
    // The toolkit deletes the object when it hears that another owner took the clipboard.
    const auto* data =
        dynamic_cast<const CellBytesData*>(wxTheClipboard->GTKGetDataObject(ClipboardAtom()));
    if (!data)
        return nullptr;
    // While the toolkit still holds the object, any window of this program that owns the
    // clipboard is the toolkit's own: another window taking it from the toolkit's takes it
    // through GTK, which tells the toolkit's window at once, and the object goes.
    if (gdk_selection_owner_get(ClipboardAtom()) != nullptr)
        return data->Bytes();
    // Taken, and the toolkit has not heard yet. The news is already in its queue (the server
    // sent it before its answer about the owner), and it is handled now: if it came while the
    // toolkit waits for the new owner's text, the toolkit would take it for the end of that
    // wait and read nothing.
    wxEventLoopGuarantor loop;
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_CLIPBOARD);
    return nullptr;
}
