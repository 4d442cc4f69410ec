// Cell blocks on the system clipboard as bytes. Other programs get the text in the targets the
// toolkit's own text object offers (UTF8_STRING and STRING) and in the very bytes it would give
// them, but a block of a large table is never turned into toolkit text for it; and while this
// program still owns the clipboard, its Paste takes the bytes back without any conversion.
#ifndef TAVREL_TABLE_CLIPBOARD_DATA_UI_H
#define TAVREL_TABLE_CLIPBOARD_DATA_UI_H

#include <wx/dataobj.h>

#include <memory>
#include <optional>
#include <string>

// What the clipboard holds after Copy or Cut. The toolkit asks it for a target's size and then
// for its bytes, as it asks its own text object; the answers are that object's answers for the
// same text (the cell bytes as the grid shows them, BytesToText):
//   UTF8_STRING  the text in UTF-8, up to its first NUL character
//   STRING       the text in the C library's character set (the toolkit's wxConvLibc),
//                likewise; nothing when a character has no place in that set
class CellBytesData : public wxDataObject
{
public:
    explicit CellBytesData(std::string bytes);

    // The bytes as a paste of the clipboard's text reads them back.
    const std::shared_ptr<const std::string>& Bytes() const { return m_bytes; }

    wxDataFormat GetPreferredFormat(Direction dir = Get) const override;
    size_t GetFormatCount(Direction dir = Get) const override;
    void GetAllFormats(wxDataFormat* formats, Direction dir = Get) const override;
    size_t GetDataSize(const wxDataFormat& format) const override;
    bool GetDataHere(const wxDataFormat& format, void* buf) const override;

private:
    const std::string& Utf8() const { return m_mapped ? *m_mapped : *m_bytes; }
    const std::string& Served(const wxDataFormat& format) const;

    std::shared_ptr<const std::string> m_bytes;
    std::optional<std::string> m_mapped; // the UTF-8, when it differs from the bytes
    mutable std::optional<std::string> m_localeBytes;
};

// Text another program (or window) offers, read as cell bytes: the toolkit's text object, which
// decodes the bytes it receives with the toolkit's converter, then keeps the text as cell bytes
// (TextToBytes) instead of as a wxString the paste would copy and convert again.
class ReceivedTextBytes : public wxTextDataObject
{
public:
    using wxTextDataObject::SetData;
    bool SetData(const wxDataFormat& format, size_t length, const void* buf) override;

    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// Puts the cell bytes on the clipboard, which the caller holds open; false when the clipboard
// did not take them.
bool OfferCellBytes(std::string bytes);

// The bytes of the block this program last put on the clipboard, as a paste of the clipboard's
// text reads them back, while the clipboard still holds that block; null once another program
// or another of this program's windows has taken the clipboard. Asks the display server who
// owns the clipboard now, so a change not yet announced by an event counts too; the toolkit is
// then given that event before anything reads the clipboard through it.
std::shared_ptr<const std::string> OwnClipboardBytes();

#endif
