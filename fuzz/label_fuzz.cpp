// Column labels. Splitting a label takes out the first occurrence of its kind's suffix, and
// composing puts the suffix back at the end, so composing what a split gives returns the label
// exactly when everything from that first occurrence on is the suffix, once or repeated.
#include "fuzz/fuzz_input.h"

#include "table/column_kind.h"

#include <cstring>
#include <string>

namespace
{

bool Has(const std::string& label, ColumnKind kind)
{
    return label.find(KindSuffix(kind)) != std::string::npos;
}

// The text from `from` on is the suffix, one or more times over.
bool OnlySuffixFrom(const std::string& label, size_t from, const std::string& suffix)
{
    if (from >= label.size() || (label.size() - from) % suffix.size() != 0)
        return false;
    for (size_t at = from; at < label.size(); at += suffix.size())
        if (label.compare(at, suffix.size(), suffix) != 0)
            return false;
    return true;
}

ColumnKind AnyKind(FuzzInput& in) { return static_cast<ColumnKind>(in.Range(0, 3)); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const ColumnKind composeKind = AnyKind(in);
    const std::string label = in.Rest();

    const ColumnKind kind = KindOfLabel(label);
    const ColumnKind expectedKind = Has(label, ColumnKind::File)   ? ColumnKind::File
                                    : Has(label, ColumnKind::Date) ? ColumnKind::Date
                                    : Has(label, ColumnKind::Time) ? ColumnKind::Time
                                                                   : ColumnKind::Plain;
    FUZZ_CHECK(kind == expectedKind);
    FUZZ_CHECK(IsFileColumn(label) == Has(label, ColumnKind::File));
    FUZZ_CHECK(IsDateOrTimeColumn(label) ==
               (Has(label, ColumnKind::Date) || Has(label, ColumnKind::Time)));
    FUZZ_CHECK(IsTimeColumn(label) == Has(label, ColumnKind::Time));

    const LabelParts parts = SplitLabel(label);
    FUZZ_CHECK(parts.kind == kind);
    const std::string suffix = KindSuffix(kind);
    const std::string composed = ComposeLabel(parts.name, parts.kind);
    if (kind == ColumnKind::Plain)
    {
        FUZZ_CHECK(parts.name == label);
        FUZZ_CHECK(composed == label);
    }
    else
    {
        const size_t first = label.find(suffix);
        FUZZ_CHECK(parts.name == label.substr(0, first) + label.substr(first + suffix.size()));
        FUZZ_CHECK((composed == label) == OnlySuffixFrom(label, first, suffix));
        // The first occurrence at the very end is the common case of that.
        if (first + suffix.size() == label.size())
            FUZZ_CHECK(composed == label);
    }

    // Composing any name with any kind ends the label with that kind's suffix; splitting gives the
    // name back whenever the name carries no suffix of its own.
    const std::string built = ComposeLabel(label, composeKind);
    FUZZ_CHECK(built.size() == label.size() + std::strlen(KindSuffix(composeKind)));
    FUZZ_CHECK(built.compare(0, label.size(), label) == 0);
    if (!Has(label, ColumnKind::File) && !Has(label, ColumnKind::Date) &&
        !Has(label, ColumnKind::Time))
    {
        const LabelParts back = SplitLabel(built);
        FUZZ_CHECK(back.kind == composeKind);
        FUZZ_CHECK(back.name == label);
    }
    return 0;
}
