// Column kinds, carried as a suffix of the column label, and the rules that read and write them.
#ifndef TAVREL_COLUMN_KIND_H
#define TAVREL_COLUMN_KIND_H

#include <cstdint>
#include <functional>
#include <string>

enum class ColumnKind : int32_t
{
    Plain = 0,
    File = 1,
    Date = 2,
    Time = 3
};

// Every kind, in the order of their numbers (which the label dialog uses as window ids).
constexpr ColumnKind kAllKinds[] = {ColumnKind::Plain, ColumnKind::File, ColumnKind::Date,
                                    ColumnKind::Time};
constexpr int KindNumber(ColumnKind kind) { return static_cast<int>(kind); }

// "(file)", "(date)", "(time)", or the empty text for Plain.
const char* KindSuffix(ColumnKind kind);

// File if the label contains "(file)" anywhere, else Date for "(date)", else Time for "(time)",
// else Plain. Case-sensitive.
ColumnKind KindOfLabel(const std::string& label);

struct LabelParts
{
    std::string name;
    ColumnKind kind = ColumnKind::Plain;
};

// The kind as KindOfLabel reads it and the label without the first occurrence of its suffix.
LabelParts SplitLabel(const std::string& label);

// The name followed directly by the kind's suffix.
std::string ComposeLabel(const std::string& name, ColumnKind kind);

// The label contains "(file)".
bool IsFileColumn(const std::string& label);
// The label contains "(date)" or "(time)", whatever else it holds.
bool IsDateOrTimeColumn(const std::string& label);
// The label contains "(time)": where Adjust Timecode is offered.
bool IsTimeColumn(const std::string& label);

// The kind suffixes a label contains, each once, file first, then date, then time: a short label
// that KindOfLabel and the Is...Column rules read as they read the label itself, however long
// that is. contains tells whether the label holds a suffix.
std::string KindSuffixesOf(const std::function<bool(const char* suffix)>& contains);
std::string KindSuffixesOf(const std::string& label);

struct Rgb
{
    unsigned char red, green, blue;
    bool operator==(const Rgb& o) const
    {
        return red == o.red && green == o.green && blue == o.blue;
    }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// The colour an edited cell keeps as its own, marking its column's kind: red file, green date,
// blue time, black plain. The grid draws each mark in its kind's shade for the theme
// (DrawnTextColour in table/kind_colours.h).
Rgb KindColour(ColumnKind kind);

#endif
