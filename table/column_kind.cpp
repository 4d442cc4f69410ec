/*
 * Sorts column labels into kinds by the suffixes "(file)", "(date)" and "(time)" found anywhere in
 * them. It also splits a label into a name and a kind, builds a label back from those, and gives
 * each kind a colour. KindSuffix holds the one text for each kind, and every test here goes
 * through it.
 */
#include "table/column_kind.h"

namespace
{
// A match anywhere in the label counts, not only at its end: "a(date)b" is a date label.
bool Contains(const std::string& label, const char* part)
{
    return label.find(part) != std::string::npos;
}
} // namespace

const char* KindSuffix(ColumnKind kind)
{
    switch (kind)
    {
    case ColumnKind::File:
        return "(file)";
    case ColumnKind::Date:
        return "(date)";
    case ColumnKind::Time:
        return "(time)";
    case ColumnKind::Plain:
        break;
    }
    // Plain, and any value not listed above, gets the empty suffix, so ComposeLabel adds nothing
    // for it.
    return "";
}

ColumnKind KindOfLabel(const std::string& label)
{
    // A label may carry more than one suffix; the file kind wins, then date, then time.
    if (Contains(label, KindSuffix(ColumnKind::File)))
        return ColumnKind::File;
    if (Contains(label, KindSuffix(ColumnKind::Date)))
        return ColumnKind::Date;
    if (Contains(label, KindSuffix(ColumnKind::Time)))
        return ColumnKind::Time;
    return ColumnKind::Plain;
}

LabelParts SplitLabel(const std::string& label)
{
    LabelParts parts;
    parts.kind = KindOfLabel(label);
    parts.name = label;
    if (parts.kind != ColumnKind::Plain)
    {
        // Only the first occurrence of the kind's own suffix goes; anything else, including
        // further suffixes of any kind, stays part of the name.
        const std::string suffix = KindSuffix(parts.kind);
        // find cannot miss here, because KindOfLabel has just found this suffix. For example,
        // "Start(date)(time)" is Date, and its name is "Start(time)".
        parts.name.erase(label.find(suffix), suffix.size());
    }
    return parts;
}

std::string ComposeLabel(const std::string& name, ColumnKind kind)
{
    return name + KindSuffix(kind);
}

bool IsFileColumn(const std::string& label)
{
    return Contains(label, KindSuffix(ColumnKind::File));
}

bool IsDateOrTimeColumn(const std::string& label)
{
    return Contains(label, KindSuffix(ColumnKind::Date)) ||
           Contains(label, KindSuffix(ColumnKind::Time));
}

// True even when KindOfLabel would call the label File because it also holds "(file)".
bool IsTimeColumn(const std::string& label)
{
    return Contains(label, KindSuffix(ColumnKind::Time));
}

std::string KindSuffixesOf(const std::function<bool(const char* suffix)>& contains)
{
    std::string suffixes;
    // The suffixes come out in this fixed order, whatever their order in the label:
    // "x(time)(file)" gives "(file)(time)".
    for (ColumnKind kind : {ColumnKind::File, ColumnKind::Date, ColumnKind::Time})
        if (contains(KindSuffix(kind)))
            suffixes += KindSuffix(kind);
    return suffixes;
}

std::string KindSuffixesOf(const std::string& label)
{
    return KindSuffixesOf([&label](const char* suffix) { return Contains(label, suffix); });
}

Rgb KindColour(ColumnKind kind)
{
    switch (kind)
    {
    case ColumnKind::File:
        return {255, 0, 0};
    case ColumnKind::Date:
        return {0, 255, 0};
    case ColumnKind::Time:
        return {0, 0, 255};
    case ColumnKind::Plain:
        break;
    }
    return {0, 0, 0};
}
