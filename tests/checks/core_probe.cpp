// Compiled, never linked, by the core boundary checks: with the core's flags it must compile
// as it is and fail once it asks for a toolkit header; with the grid layer's flags the toolkit
// header compiles, which shows the failure comes from the core's include path alone.
#include "table/column_kind.h"

#ifdef TAVREL_PROBE_TOOLKIT
#include <wx/grid.h>

int ProbeRows(const wxGrid& grid) { return grid.GetNumberRows(); }
#endif

const char* ProbeSuffix() { return KindSuffix(ColumnKind::Time); }
