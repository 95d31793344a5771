/*
 * Reads sheets of text into table rows. Lines are joined into statements, split into words, and
 * handed to `Parser`, which goes over the sheets twice: first for presets, then for rows. A row's
 * cells are merged from the section's defaults, presets and its own words, and only then
 * multiplied by their `$` variables and filled in with formulas. A statement that fails adds a
 * message to `problems` and the rest are still read, so the returned rows may be incomplete.
 */
#include "tables/Sheets.h"

#include <set>

#include "core/text/Strings.h"
#include "tables/Formula.h"

namespace Tables {
namespace {

/// A line together with the indented ones that continue it.
struct Statement {
    // The sheet's name and the number of the statement's first line, even if the mistake is in a
    // continuation.
    std::string Place;
    std::string Text;
};

List<Statement> StatementsOf(const std::string& name, std::string_view contents) {
    List<Statement> statements;
    int number = 0;
    for (const std::string& line : Strings::Split(contents, '\n')) {
        ++number;
        const std::string_view text = Strings::Trim(line);
        // Blank lines and comments do not end a statement; an indented line after them still
        // continues it.
        if (text.empty() || text.starts_with('#')) continue;
        if (line.starts_with(' ') && !statements.empty()) {
            // Added untrimmed, because its leading space separates the words.
            statements.back().Text += line;
        } else {
            statements.Add({Format("{0}:{1}", name, number), std::string(text)});
        }
    }
    return statements;
}

/// Splits at the spaces outside double quotes, and drops the quotes.
List<std::string> WordsOf(std::string_view text) {
    List<std::string> words;
    bool isQuoted = false;
    bool isInWord = false;
    for (const char character : text) {
        if (character == ' ' && !isQuoted) {
            isInWord = false;
            continue;
        }
        // A quote also starts a word, so `""` gives an empty one, and `Name="Old Inn"` stays a
        // single word.
        if (!std::exchange(isInWord, true)) words.Add("");
        if (character == '"') {
            isQuoted = !isQuoted;
        } else {
            words.back() += character;
        }
    }
    if (isQuoted) throw FormatException("a quote is not closed");
    return words;
}

/// "1..3" and "A,B,C" each stand for three values.
List<std::string> ValuesOf(const std::string& text) {
    const size_t dots = text.find("..");
    if (dots == text.npos) return Strings::Split(text, ',');
    List<std::string> values;
    const int last = Strings::ParseInt(text.substr(dots + 2));
    // A range that runs downwards, such as "3..1", has no values and so makes no rows.
    for (int value = Strings::ParseInt(text.substr(0, dots)); value <= last; ++value) values.Add(ToText(value));
    return values;
}

class Parser {
public:
    explicit Parser(List<std::string>& problems) : _problems(problems) {}

    List<SourceRow> Run(const Sheets& sheets) {
        // A preset may be used in any sheet, so all are read before the first row.
        for (const auto& [name, contents] : sheets) Visit(StatementsOf(name, contents), true, &Parser::Define);
        for (const auto& [name, contents] : sheets) {
            // A sheet must open its own table and cannot continue that of the sheet before.
            _section = {};
            Visit(StatementsOf(name, contents), false, &Parser::Read);
        }
        return std::move(_rows);
    }

private:
    struct Section {
        std::string Table;
        Cells Defaults;
        List<std::string> Columns;
    };

    void Visit(const List<Statement>& statements, bool definitions, void (Parser::*read)(List<std::string>)) {
        for (const Statement& statement : statements) {
            // Each statement is handled in just one of the two passes.
            if (statement.Text.starts_with("define ") != definitions) continue;
            // Kept as a member because `Expand` also stores it in the rows it makes.
            _place = statement.Place;
            try {
                (this->*read)(WordsOf(statement.Text));
            } catch (const Exception& error) {
                _problems.Add(Format("{0}: {1}", _place, error.Message()));
            }
        }
    }

    void Define(List<std::string> words) {
        if (words.Count() < 3 || !words[1].starts_with('@')) throw FormatException("expected 'define @Name cells'");
        // No columns are given, so cells must be written `name=value` or come from a preset that
        // was defined earlier.
        const Cells cells = CellsOf({words.begin() + 2, words.end()}, {}, {});
        if (!_presets.TryAdd(words[1], cells)) throw FormatException(words[1] + " is defined twice");
    }

    void Read(List<std::string> words) {
        if (words[0].starts_with('[') && words[0].ends_with(']')) {
            // This also clears the columns, so the next statement is taken as column names and
            // those after it as rows.
            _section = {.Table = words[0].substr(1, words[0].size() - 2)};
            _section.Defaults = CellsOf({words.begin() + 1, words.end()}, {}, {});
        } else if (_section.Table.empty()) {
            throw FormatException("a row needs a [Table] line above it");
        } else if (_section.Columns.empty()) {
            _section.Columns = std::move(words);
        } else {
            // After `[Items] Weight=1` and `Name Price`, the row `Sword 30` gets Weight 1, Name
            // Sword and Price 30.
            Expand(CellsOf(words, _section.Columns, _section.Defaults), {});
        }
    }

    /// A later word overrides an earlier one.
    Cells CellsOf(const List<std::string>& words, const List<std::string>& columns, Cells cells) const {
        int position = 0;
        for (const std::string& word : words) {
            // Whichever comes first decides: `Price={n*2}` names its column, while in `{a==b}` the
            // signs belong to a formula and the word takes the next column.
            const size_t equals = word.find_first_of("={");
            if (word.starts_with('@')) {
                if (!_presets.Contains(word)) throw FormatException("there is no preset " + word);
                // The preset's cells are set at this point, so words further right can still
                // replace them.
                for (const auto& [column, value] : _presets.At(word)) cells.Set(column, value);
            } else if (equals != word.npos && word[equals] == '=') {
                cells.Set(word.substr(0, equals), word.substr(equals + 1));
            } else if (!columns.HasIndex(position)) {
                // Only words without a name use up columns; named cells and presets do not count.
                throw FormatException(Format("there is no column for '{0}'", word));
            } else if (const std::string& column = columns[position++]; word != "-") {
                cells.Set(column, word);
            }
        }
        return cells;
    }

    /// Makes a row for each combination of the variables, of which the first changes slowest.
    void Expand(const Cells& cells, Variables variables) {
        Cells values;
        for (const auto& [column, text] : cells) {
            if (!column.starts_with('$') || variables.Contains(column.substr(1))) continue;
            // Filled in first, so a range can depend on an earlier variable: `$a=1..2 $b=1..{a}`
            // makes three rows.
            for (const std::string& value : ValuesOf(FillIn(text, variables))) {
                variables.Set(column.substr(1), value);
                Expand(cells, variables);
            }
            // Only a call that finds no open variable goes on to write a row.
            return;
        }
        for (const auto& [column, text] : cells) {
            // The variables themselves do not become columns.
            if (!column.starts_with('$')) values.Add(column, FillIn(text, variables));
        }
        _rows.Add({_section.Table, _place, std::move(values)});
    }

    List<std::string>& _problems;
    OrderedMap<std::string, Cells> _presets;
    Section _section;
    std::string _place;
    List<SourceRow> _rows;
};

}  // namespace

Sheets ReadSheets(const Path& folder) {
    Sheets sheets;
    // The set sorts the paths, so the order of the rows does not depend on how the file system
    // lists them.
    for (const Path& file : std::set<Path>(std::filesystem::recursive_directory_iterator(folder), {})) {
        if (file.extension() == ".table") sheets.Add(file, Files::ReadText(file));
    }
    return sheets;
}

// Messages are added to what `problems` already holds.
List<SourceRow> ParseSheets(const Sheets& sheets, List<std::string>& problems) {
    return Parser(problems).Run(sheets);
}

}  // namespace Tables
