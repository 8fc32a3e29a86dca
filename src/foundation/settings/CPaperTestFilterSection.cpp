/*
 * Keeps one flag per question source and turns the flags into an SQL condition. SourceNames
 * supplies both the value names and the texts compared in the query, so one index serves for both.
 */
#include "foundation/settings/CPaperTestFilterSection.h"

const std::vector<std::string>& CPaperTestFilterSection::SourceNames()
{
    // Built once, on first use. The order fixes the indexes: NO2-1 is 0, NO9-1 is 21, D9004 is 27
    // and PP2 is 50.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int paper = 2; paper <= 8; ++paper)
            for (int section = 1; section <= 3; ++section)
                list.push_back("NO" + std::to_string(paper) + "-" + std::to_string(section));
        for (int section = 1; section <= 6; ++section)
            list.push_back("NO9-" + std::to_string(section));
        for (const char* source : {"D9004", "D9010", "D9102", "D9104", "D9110", "D9202", "D9204", "D9210",
                                   "D9302", "D9304", "D9310", "D9402", "D9404", "D9410", "D9504", "D9510",
                                   "D9604", "D9610", "D9704", "D9711", "D9804", "D9811", "D9904"})
            list.push_back(source);
        list.push_back("PP2");
        return list;
    }();
    return names;
}

CPaperTestFilterSection::CPaperTestFilterSection()
{
    OpenKey("Output Filter\\Paper-based Test Questions", SourceNames());
}

bool CPaperTestFilterSection::IsSourceIncluded(int index) const { return ReadDWORD(index) == 1; }

bool CPaperTestFilterSection::SetSourceIncluded(int index, DWORD value) { return WriteDWORD(index, value); }

// A missing flag also reads 0, so a source with nothing stored is left out. The result starts with
// "and", so it has to follow another condition; the trailing blanks of the last term are trimmed.
std::string CPaperTestFilterSection::BuildExclusionClause() const
{
    std::string clause;
    const auto& names = SourceNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (ReadDWORD(int(i)) == 0)
            clause += "and Source<>'" + names[i] + "'  ";
    while (!clause.empty() && (clause.back() == ' ' || clause.back() == '\t'))
        clause.pop_back();
    return clause;
}
