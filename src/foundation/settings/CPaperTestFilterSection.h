#pragma once
#include "foundation/settings/CRegistrySection.h"

/// The question-source filter, one flag per source under "Output Filter\Paper-based Test
/// Questions". The filter dialog shows a source as chosen when its flag is exactly 1, while the
/// exclusion clause leaves a source out only when its flag is exactly 0.
class CPaperTestFilterSection : public CRegistrySection {
public:
    CPaperTestFilterSection();

    bool IsSourceIncluded(int index) const;
    bool SetSourceIncluded(int index, DWORD value);
    /// "and Source<>'NO2-1'  and Source<>'NO2-2' ..." for every excluded source, or empty.
    std::string BuildExclusionClause() const;

    /// The 51 source names in index order; each is also the text of the questions' Source column.
    static const std::vector<std::string>& SourceNames();
};
