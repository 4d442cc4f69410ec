#include "table/column_kind.h"

namespace
{
bool Contains(const std::string& label, const char* part)
{
    return label.find(part) != std::string::npos;
}
} // namespace

const char* KindSuffix(ColumnKind kind)
{
    switch (kind)
    {
    case File:
        return "(file)";
    case Date:
        return "(date)";
    case Time:
        return "(time)";
    case Plain:
        break;
    }
    return "";
}

ColumnKind KindOfLabel(const std::string& label)
{
    // A label may carry more than one suffix; the file kind wins, then date, then time.
    if (Contains(label, KindSuffix(File)))
        return File;
    if (Contains(label, KindSuffix(Date)))
        return Date;
    if (Contains(label, KindSuffix(Time)))
        return Time;
    return Plain;
}

LabelParts SplitLabel(const std::string& label)
{
    LabelParts parts;
    parts.kind = KindOfLabel(label);
    parts.name = label;
    if (parts.kind != Plain)
    {
        // Only the first occurrence of the kind's own suffix goes; anything else, including
        // further suffixes of any kind, stays part of the name.
        const std::string suffix = KindSuffix(parts.kind);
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
    return Contains(label, KindSuffix(File));
}

bool IsDateOrTimeColumn(const std::string& label)
{
    return Contains(label, KindSuffix(Date)) || Contains(label, KindSuffix(Time));
}

bool IsTimeColumn(const std::string& label)
{
    return Contains(label, KindSuffix(Time));
}

Rgb KindColour(ColumnKind kind)
{
    switch (kind)
    {
    case File:
        return {255, 0, 0};
    case Date:
        return {0, 255, 0};
    case Time:
        return {0, 0, 255};
    case Plain:
        break;
    }
    return {0, 0, 0};
}
