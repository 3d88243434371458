/*
 * Turns the answers of two rate publishers, an XML file of euro reference rates and a JSON feed
 * counted in US dollars, into TRateFeed values, merges them into the currency file's text and
 * tells how old the rates in use are. Two small strict readers walk the bytes; each keeps its
 * first fault, and the parsers return that as a message for the user. UpdateRates drops sources
 * that failed or are dated too far ahead, rewrites the text from the others and then builds the
 * record of where the rates came from. CurrencyAges later compares that record with the catalogue
 * to date the rates. Days are compared as day numbers counted from 1 January 1970.
 */
#include "builtin/RateSources.h"

#include "builtin/CurrencyFile.h"
#include "model/Category.h"
#include "platform/CodePage.h"
#include "platform/QuotedName.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace quantix {

// The address asks for rates against the US dollar, and ParseWorldRates refuses an answer whose
// "base_code" is anything else, so the two must change together.
const char* const kWorldRatesUrl = "https://open.er-api.com/v6/latest/USD";
const char* const kWorldRatesSource = "Rates By Exchange Rate API";
const char* const kWorldRatesLink = "https://www.exchangerate-api.com";

namespace {

// Indexed by Month - 1, so a month must have passed ReadIsoDate's range check before it is used
// here.
const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The world feed's JSON, only as far as that shape needs: an object of members whose values
// are strings, numbers and, for "rates", one object of numbers. Anything else is refused.
class JsonReader {
public:
    // The reader keeps a view, not a copy: the text must stay alive as long as the reader does.
    explicit JsonReader(std::string_view text) : m_text(text) {}

    std::string fault;

    void blanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }
    // Skips blanks first and keeps them skipped even when the character does not match, so a
    // failed take costs nothing and the caller can try another character at the same place.
    bool take(char c) {
        blanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Gives '\0' at the end of the text, which matches none of the characters the callers test
    // for, so they need no separate end check.
    char peek() {
        blanks();
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }
    bool atEnd() {
        blanks();
        return m_pos == m_text.size();
    }
    std::size_t position() const { return m_pos; }

    // Returns false so that a parsing method can end with "return fail(...)". Only the first
    // reason is kept, because later ones would merely follow from it. The position is counted from
    // 1: a fault at m_pos 0 is reported as byte 1.
    bool fail(const std::string& what) {
        if (fault.empty())
            fault = "The answer is not the world rate feed: " + what + " at byte " +
                    std::to_string(m_pos + 1) + ".";
        return false;
    }

    // A string, its escapes resolved (UTF-8).
    bool string(std::string& out) {
        out.clear();
        if (!take('"')) return fail("a string was expected");
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') return true;
            // The cast matters: bytes of UTF-8 sequences are negative where char is signed and
            // would otherwise count as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("a control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last byte leaves the loop and is reported as a string without its
            // end, rather than reading past the text.
            if (m_pos >= m_text.size()) break;
            const char e = m_text[m_pos++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = 0;
                if (!hex4(code)) return fail("a bad \\u escape");
                if (code >= 0xD800 && code < 0xDC00) {
                    unsigned low = 0;
                    if (m_pos + 1 < m_text.size() && m_text[m_pos] == '\\' &&
                        m_text[m_pos + 1] == 'u') {
                        m_pos += 2;
                        if (!hex4(low) || low < 0xDC00 || low >= 0xE000)
                            return fail("a bad \\u escape");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        return fail("a bad \\u escape");
                    }
                } else if (code >= 0xDC00 && code < 0xE000) {
                    return fail("a bad \\u escape");
                }
                AppendUtf8(out, static_cast<char32_t>(code));
                break;
            }
            default:
                return fail("a bad escape in a string");
            }
        }
        return fail("a string without its end");
    }

    // A number's text as JSON writes it.
    bool number(std::string& out) {
        blanks();
        const std::size_t begin = m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '-') ++m_pos;
        const auto digits = [&] {
            // Tells whether at least one digit was read, which is what the whole part, the
            // fraction and the exponent each require.
            const std::size_t from = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
                ++m_pos;
            return m_pos > from;
        };
        if (!digits()) return fail("a number was expected");
        // The comma expression steps over the point before it looks for digits, so "1.5" passes
        // and "1." is refused.
        if (m_pos < m_text.size() && m_text[m_pos] == '.' && (++m_pos, !digits()))
            return fail("a bad number");
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) ++m_pos;
            if (!digits()) return fail("a bad number");
        }
        // The text is handed on unconverted, so the caller decides how to read it: ReadRate for a
        // rate, a digit loop for the time.
        out.assign(m_text.substr(begin, m_pos - begin));
        return true;
    }

    // A string, number, true, false or null, whose value does not matter.
    bool scalar(std::string& out) {
        // peek also moves past blanks, so the comparison with the three words below starts exactly
        // at the value. For a string, out receives the contents without the quotes, and a caller
        // that must tell "1.5" from 1.5 has to look at the first character beforehand.
        const char c = peek();
        if (c == '"') return string(out);
        if (c == '-' || (c >= '0' && c <= '9')) return number(out);
        for (const char* word : {"true", "false", "null"}) {
            const std::string_view w(word);
            if (m_text.substr(m_pos, w.size()) == w) {
                m_pos += w.size();
                out = word;
                return true;
            }
        }
        return fail("a value that is no string or number");
    }

private:
    bool hex4(unsigned& code) {
        // Checked once for all four digits, so the loop can read without looking for the end
        // again.
        if (m_pos + 4 > m_text.size()) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_pos++];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= static_cast<unsigned>(h - 'A' + 10);
            else
                return false;
        }
        return true;
    }
    std::string_view m_text;
    // Never goes beyond m_text.size(), which the substr calls rely on: string_view throws when the
    // start lies past the end.
    std::size_t m_pos = 0;
};

std::string quoted(const std::string& text) {
    return "\"" + QuotedNameUtf8(text) + "\"";
}

// The bank's file, only as far as that needs: elements, attributes, text, comments and
// processing instructions, the five named entities and character references.
class XmlReader {
public:
    // Works as a pull reader: each call of next() puts one event into the public fields. The text
    // is only viewed and must outlive the reader.
    explicit XmlReader(std::string_view text) : m_text(text) {}

    enum Kind { Start, End, Text, Done };
    struct Attribute {
        std::string name, value;
    };

    Kind kind = Done;
    std::string name; // local name of Start and End
    // The name as written, prefix included, for messages; decisions are taken on the local name.
    std::string qualified;
    // Belongs to the latest start tag and is cleared when the next one is read, so pointers from
    // attribute() must not be kept across that.
    std::vector<Attribute> attributes;
    std::string text;
    std::string fault; // a reason of Qt's wording, set once
    bool selfClosing = false;
    // Separates a text that never became XML from a document that broke off later, both for the
    // reader's own faults and for the caller's message.
    bool sawRoot = false;

    // Counts line ends from the beginning at every call, which is fine for one message after a
    // fault but would be slow inside the reading loop.
    int line() const {
        int n = 1;
        for (std::size_t i = 0; i < m_pos && i < m_text.size(); ++i)
            if (m_text[i] == '\n') ++n;
        return n;
    }

    // Matches by local name, so a prefixed attribute is found too; the first match in document
    // order wins, and nullptr means there is none.
    const Attribute* attribute(std::string_view n) const {
        for (const Attribute& a : attributes)
            if (localName(a.name) == n) return &a;
        return nullptr;
    }

    // Moves to the next event and returns false both at the proper end and on a fault, so the
    // caller has to look at fault after its loop. Comments and processing instructions are passed
    // over without an event, which means the text of one element can arrive in several Text
    // events.
    bool next() {
        // The second half of a self-closing element: name and qualified still hold what its start
        // tag set, so the caller sees the same End as for a separate end tag.
        if (m_pendingEnd) {
            m_pendingEnd = false;
            kind = End;
            return true;
        }
        while (true) {
            if (m_pos >= m_text.size()) {
                // The text may end only when every opened element has been closed and there was a
                // root at all.
                if (!m_open.empty() || !sawRoot) return fail("Premature end of document");
                kind = Done;
                return false;
            }
            if (m_text[m_pos] != '<') {
                const std::size_t end = m_text.find('<', m_pos);
                const std::string_view raw =
                    m_text.substr(m_pos, end == std::string_view::npos ? end : end - m_pos);
                // Outside the root element only blanks are allowed; what else stands there is
                // named according to whether the root has already been seen.
                if (m_open.empty()) {
                    if (raw.find_first_not_of(" \t\r\n") != std::string_view::npos)
                        return fail(sawRoot ? "Extra content at end of document"
                                            : "Start tag expected.");
                    m_pos += raw.size();
                    continue;
                }
                // The position moves only after decoding succeeded, so on a bad entity line()
                // gives the line on which this run of text begins.
                if (!decode(raw, text)) return false;
                m_pos += raw.size();
                kind = Text;
                return true;
            }
            if (starts("<?")) {
                if (!skipPast("?>")) return false;
                continue;
            }
            if (starts("<!--")) {
                if (!skipPast("-->")) return false;
                continue;
            }
            if (starts("<![CDATA[")) {
                if (m_open.empty()) return fail("Start tag expected.");
                // Skips the nine characters of the opening mark. The contents are taken as they
                // stand, since entities have no meaning inside such a section.
                const std::size_t begin = m_pos + 9;
                const std::size_t end = m_text.find("]]>", begin);
                if (end == std::string_view::npos) return fail("Premature end of document");
                text.assign(m_text.substr(begin, end - begin));
                m_pos = end + 3;
                kind = Text;
                return true;
            }
            // Must come after the tests for comments and CDATA, which begin with "<!" as well.
            // Without a type declaration a document cannot define entities of its own, so the five
            // names decode knows are enough.
            if (starts("<!")) return fail("A document type declaration is not read");
            if (starts("</")) {
                m_pos += 2;
                std::string n;
                if (!readName(n)) return false;
                blanks();
                if (m_pos >= m_text.size()) return fail("Premature end of document");
                if (m_text[m_pos] != '>') return fail("Expected '>'");
                ++m_pos;
                // The comparison uses the whole name with its prefix: "<a:x>" has to be closed by
                // "</a:x>", not by "</x>".
                if (m_open.empty() || m_open.back() != n)
                    return fail("Opening and ending tag mismatch");
                m_open.pop_back();
                qualified = n;
                name = localName(n);
                kind = End;
                return true;
            }
            return startTag();
        }
    }

private:
    static std::string localName(const std::string& n) {
        const std::size_t colon = n.find(':');
        return colon == std::string::npos ? n : n.substr(colon + 1);
    }
    // Sets kind to Done so that no stale event looks current after a fault, and keeps the first
    // reason only.
    bool fail(const std::string& what) {
        if (fault.empty()) fault = what;
        kind = Done;
        return false;
    }
    bool starts(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }
    bool skipPast(std::string_view s) {
        const std::size_t end = m_text.find(s, m_pos);
        if (end == std::string_view::npos) {
            // Moving to the end makes line() report the last line for a comment or instruction
            // that is never closed.
            m_pos = m_text.size();
            return fail("Premature end of document");
        }
        m_pos = end + s.size();
        return true;
    }
    void blanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\r' || m_text[m_pos] == '\n'))
            ++m_pos;
    }
    // Reads up to a blank or a character with a meaning in a tag. Reaching the end of the text is
    // a fault even after a readable name, because at least a '>' would have to follow.
    bool readName(std::string& out) {
        const std::size_t begin = m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>' ||
                c == '=' || c == '<' || c == '"' || c == '\'')
                break;
            ++m_pos;
        }
        if (m_pos >= m_text.size()) return fail("Premature end of document");
        if (m_pos == begin) return fail("Invalid XML name");
        out.assign(m_text.substr(begin, m_pos - begin));
        return true;
    }
    // Entered with m_pos on the '<'. It reads name and attributes, then sets the event fields and
    // either records the element as open or arranges for its End to follow.
    bool startTag() {
        ++m_pos;
        std::string n;
        if (!readName(n)) return false;
        attributes.clear();
        while (true) {
            blanks();
            if (m_pos >= m_text.size()) return fail("Premature end of document");
            if (m_text[m_pos] == '>' || starts("/>")) break;
            Attribute a;
            if (!readName(a.name)) return false;
            blanks();
            if (m_pos >= m_text.size()) return fail("Premature end of document");
            if (m_text[m_pos] != '=') return fail("Expected '='");
            ++m_pos;
            blanks();
            if (m_pos >= m_text.size()) return fail("Premature end of document");
            const char quote = m_text[m_pos];
            if (quote != '"' && quote != '\'') return fail("Expected '\"' or '\''");
            // Only the quote character that opened the value closes it, so the other kind may
            // appear inside.
            const std::size_t end = m_text.find(quote, m_pos + 1);
            if (end == std::string_view::npos) return fail("Premature end of document");
            const std::string_view raw = m_text.substr(m_pos + 1, end - m_pos - 1);
            if (raw.find('<') != std::string_view::npos) return fail("Invalid attribute value");
            if (!decode(raw, a.value)) return false;
            m_pos = end + 1;
            // Compares the names as written, so two attributes with different prefixes but the
            // same local name are both kept.
            for (const Attribute& other : attributes)
                if (other.name == a.name) return fail("Attribute redefined");
            attributes.push_back(std::move(a));
        }
        // A second element after the root was closed is refused here; m_open is empty for the root
        // itself too, which is why sawRoot is tested along with it.
        if (sawRoot && m_open.empty()) return fail("Extra content at end of document");
        sawRoot = true;
        selfClosing = starts("/>");
        m_pos += selfClosing ? 2 : 1;
        qualified = n;
        name = localName(n);
        // A self-closing element never enters m_open, so no end tag is expected for it; next()
        // supplies its End instead.
        if (selfClosing)
            m_pendingEnd = true;
        else
            m_open.push_back(n);
        kind = Start;
        return true;
    }
    // Replaces the entities and character references of raw into out. On a fault out is left
    // partly filled, and callers give up at once.
    bool decode(std::string_view raw, std::string& out) {
        out.clear();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const std::size_t semi = raw.find(';', i);
            if (semi == std::string_view::npos) return fail("Invalid entity");
            const std::string_view e = raw.substr(i + 1, semi - i - 1);
            if (e == "amp")
                out += '&';
            else if (e == "lt")
                out += '<';
            else if (e == "gt")
                out += '>';
            else if (e == "quot")
                out += '"';
            else if (e == "apos")
                out += '\'';
            else if (e.size() > 1 && e[0] == '#') {
                unsigned long code = 0;
                const bool hex = e[1] == 'x';
                const std::string_view digits = e.substr(hex ? 2 : 1);
                // Six digits reach at most 0xFFFFFF, so the sum below cannot overflow before its
                // range is checked. For "&#x41;" the digits are "41" and the code is 4 * 16 + 1 =
                // 65, the letter A.
                if (digits.empty() || digits.size() > 6) return fail("Invalid character reference");
                for (char c : digits) {
                    int v = -1;
                    if (c >= '0' && c <= '9')
                        v = c - '0';
                    else if (hex && c >= 'a' && c <= 'f')
                        v = c - 'a' + 10;
                    else if (hex && c >= 'A' && c <= 'F')
                        v = c - 'A' + 10;
                    if (v < 0) return fail("Invalid character reference");
                    code = code * (hex ? 16 : 10) + static_cast<unsigned long>(v);
                }
                // Zero, values beyond Unicode's last code point and the surrogate range are no
                // characters.
                if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
                    return fail("Invalid character reference");
                AppendUtf8(out, static_cast<char32_t>(code));
            } else {
                return fail("Entity '" + std::string(e) + "' not declared");
            }
            // Continues behind the semicolon, as the loop adds one; the replaced character is not
            // looked at again, so "&amp;lt;" becomes "&lt;" and not "<".
            i = semi;
        }
        return true;
    }
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::vector<std::string> m_open;
    bool m_pendingEnd = false;
};

// A publisher's name goes into a comment line of "Currency.txt": one line, not too long.
constexpr std::size_t kMaxSourceLength = 80;

// Blanks, line ends and every other control character folded to one blank, trimmed (UTF-8
// untouched otherwise): the text goes into one line of a file whose words end at them.
std::string simplified(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        // The cast keeps UTF-8 bytes out of this test, as they would be negative where char is
        // signed.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            // A blank is only remembered here and written ahead of the next visible character. So
            // "  a \n b " becomes "a b": leading blanks find out empty, and trailing ones have no
            // character after them.
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// At most `n` characters of UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls
        // only in front of a new character. With n = 1, "éa" gives the two bytes of "é".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == n) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

} // namespace

// Accepts exactly "YYYY-MM-DD" with a day that exists in that month. The digits are checked before
// any arithmetic, so the conversion below needs no error path.
std::optional<TCivilDay> ReadIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const auto number = [&](std::size_t from, std::size_t n) {
        int v = 0;
        for (std::size_t i = from; i < from + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    TCivilDay day{number(0, 4), number(5, 2), number(8, 2)};
    if (day.Month < 1 || day.Month > 12 || day.Day < 1) return std::nullopt;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when divisible by 400: 29 February is accepted in 2000 and
    // refused in 1900.
    const bool leap = (day.Year % 4 == 0 && day.Year % 100 != 0) || day.Year % 400 == 0;
    if (day.Day > kDays[day.Month - 1] + (day.Month == 2 && leap ? 1 : 0)) return std::nullopt;
    return day;
}

// The proleptic Gregorian calendar's day count, after H. Hinnant's civil-day algorithm.
long long DayNumber(const TCivilDay& d) {
    // The year is taken to begin on 1 March, so that a leap day is its last day and does not shift
    // the months after it. January and February therefore belong to the year before.
    const long long y = d.Year - (d.Month <= 2 ? 1 : 0);
    // Rounds down for negative years as well, where plain division would round toward zero: y = -1
    // gives era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (d.Month + 9) % 12;
    // March is month 0 here, and (153 * mp + 2) / 5 is the number of days before month mp: 0 for
    // March, 31 for April, 61 for May.
    const long long doy = (153 * mp + 2) / 5 + d.Day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 makes 1970-01-01 day 0. For that date y =
    // 1969, era = 4, yoe = 369, doy = 306 and doe = 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DayNumber, working back through the same era, year and day counts from March; a
// change to one needs the matching change to the other.
TCivilDay CivilDayOf(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era only: for doe = 146096 it makes the dividend 145999 and the year 399, where 146000 would
    // give 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

// Fixed width with the year first, so two such dates compare as text in the order of their days,
// which UpdateRates uses. The remainder keeps the year to four digits.
std::string IsoDate(const TCivilDay& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year % 10000, d.Month, d.Day);
    return text;
}

std::string TodayIso() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    // The day is that of UTC, not of the local time zone. Times before 1970 are rounded down:
    // second -1 gives day -1, which is 1969-12-31.
    return IsoDate(CivilDayOf(seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400));
}

// "2024-03-05" becomes "5 Mar 2024"; a text that is no valid date is returned unchanged rather
// than lost.
std::string ShortDate(const std::string& isoDate) {
    const std::optional<TCivilDay> d = ReadIsoDate(isoDate);
    if (!d) return isoDate;
    return std::to_string(d->Day) + ' ' + kShortMonths[d->Month - 1] + ' ' +
           std::to_string(d->Year);
}

// Returns the reason of a failure as a sentence, with the final verdict left to CheckRateFeed. The
// feed is reset first and filled on the way, so after a failure it may hold part of the rates.
// Base is not set here and keeps the value a new TRateFeed has.
std::string ParseBankRates(std::string_view xml, TRateFeed& feed) {
    feed = TRateFeed{};
    if (xml.size() > kMaxFeedBytes)
        return "The answer is larger than " + std::to_string(kMaxFeedBytes / (1024 * 1024)) +
               " MB.";
    if (xml.substr(0, 3) == "\xEF\xBB\xBF") xml.remove_prefix(3);
    // Asked ahead of the reader, which would report an empty text as a document that ended too
    // early.
    if (xml.find_first_not_of(" \t\r\n") == std::string_view::npos) return "The answer is empty.";
    XmlReader r(xml);
    bool root = false;
    bool inSender = false;
    bool inName = false;
    std::string senderName;
    int cubeDepth = 0;
    int datedDepth = 0; // depth of the day being read; 0 outside it
    bool dayDone = false;
    while (r.next()) {
        if (r.kind == XmlReader::Start) {
            // The root is judged by local name, so any prefix is accepted, while the message shows
            // the name as written. This catches a web page sent in place of the file.
            if (!root) {
                root = true;
                if (r.name != "Envelope")
                    return "The answer is not the euro reference rate file: it begins with <" +
                           QuotedNameUtf8(r.qualified) + ">.";
                continue;
            }
            if (r.name == "Sender") {
                // An element called "name" gives the publisher only while a Sender is open.
                inSender = true;
            } else if (inSender && r.name == "name") {
                inName = true;
                senderName.clear();
            } else if (r.name == "Cube") {
                // Cubes are nested: an outer one, one with the day, and one for each currency.
                // With the day at depth 2, datedDepth becomes 2; a currency goes to 3 and back,
                // and the day ends when an End arrives at depth 2.
                ++cubeDepth;
                if (const XmlReader::Attribute* time = r.attribute("time")) {
                    // The first day only; a longer history file lists the newest first.
                    if (!dayDone && datedDepth == 0) {
                        feed.Date = simplified(time->value);
                        datedDepth = cubeDepth;
                    }
                } else if (const XmlReader::Attribute* code = r.attribute("currency");
                           code && datedDepth != 0) {
                    // Only a rate of the dated day counts; one outside it has no date.
                    const XmlReader::Attribute* rateAttribute = r.attribute("rate");
                    const std::string rateText =
                        rateAttribute ? simplified(rateAttribute->value) : "";
                    Extended rate = 0;
                    // A rate outside the accepted range is set aside by its code and the rest are
                    // used, but a text that is no decimal fails the whole file.
                    switch (ReadRate(rateText, rate)) {
                    case RateReading::InRange:
                        feed.Rates.emplace_back(code->value, rate);
                        break;
                    case RateReading::OutOfRange:
                        feed.OutOfRange.push_back(code->value);
                        break;
                    case RateReading::NotADecimal:
                        return "The rate of " + QuotedNameUtf8(code->value) + ", \"" +
                               QuotedNameUtf8(rateText) + "\", is not a positive number.";
                    }
                }
            }
        } else if (r.kind == XmlReader::Text) {
            // Appended, not assigned, because a comment or CDATA section splits the name into
            // several Text events.
            if (inName) senderName += r.text;
        } else if (r.kind == XmlReader::End) {
            if (r.name == "Sender") {
                inSender = false;
            } else if (inName && r.name == "name") {
                inName = false;
                // The comment of the rate file is Windows-1252 text.
                const std::string name = firstCharacters(simplified(senderName), kMaxSourceLength);
                // If the name cannot be expressed in Windows-1252, Source stays empty and the
                // substitute below the loop is used.
                if (std::optional<std::string> ansi = Utf8ToAnsi(name)) feed.Source = *ansi;
            } else if (r.name == "Cube") {
                // Compared before the depth is lowered, since datedDepth was taken after the day's
                // own Cube had been counted. dayDone then keeps a later day from being read.
                if (datedDepth != 0 && cubeDepth == datedDepth) {
                    datedDepth = 0;
                    dayDone = true;
                }
                --cubeDepth;
            }
        }
    }
    // next() ends the loop in the same way for a fault and for a complete document, so this must
    // be asked before the feed is judged.
    if (!r.fault.empty()) {
        if (!r.sawRoot)
            return "The answer is not XML: " + r.fault + (r.fault.back() == '.' ? "" : ".");
        return "The answer is not well-formed XML: " + r.fault + " (line " +
               std::to_string(r.line()) + ").";
    }
    if (feed.Source.empty()) feed.Source = "an unnamed publisher";
    return CheckRateFeed(feed);
}

// Members may come in any order, so their values are collected first and judged only after the
// object is closed. As with the bank's file, a failed call can leave the feed partly filled.
std::string ParseWorldRates(std::string_view json, TRateFeed& feed) {
    feed = TRateFeed{};
    feed.Base = "USD";
    feed.Source = std::string(kWorldRatesSource) + ", " + kWorldRatesLink;
    if (json.size() > kMaxFeedBytes)
        return "The answer is larger than " + std::to_string(kMaxFeedBytes / (1024 * 1024)) +
               " MB.";
    JsonReader r(json);
    // A byte-order mark some servers put first.
    if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3), r = JsonReader(json);
    if (r.atEnd()) return "The answer is empty.";
    if (!r.take('{')) {
        r.fail("it does not begin with an object");
        return r.fault;
    }
    std::string result, base, unixTime;
    bool haveRates = false;
    std::set<std::string> members;
    bool first = true;
    // The first flag lets "{}" end at once and demands a comma between members. A comma before the
    // closing brace is refused, because after it a member name has to follow.
    while (!r.take('}')) {
        if (!first && !r.take(',')) {
            r.fail("',' or '}' was expected");
            return r.fault;
        }
        first = false;
        std::string name;
        if (!r.string(name)) return r.fault;
        if (!r.take(':')) {
            r.fail("':' was expected");
            return r.fault;
        }
        // Refusing a repeated member means a later "base_code" or "rates" cannot silently replace
        // or add to the earlier one.
        if (!members.insert(name).second)
            return "The answer lists the member " + quoted(name) + " twice.";
        if (name == "rates") {
            if (!r.take('{')) {
                r.fail("\"rates\" is not an object");
                return r.fault;
            }
            haveRates = true;
            bool firstRate = true;
            std::set<std::string> codes;
            while (!r.take('}')) {
                if (!firstRate && !r.take(',')) {
                    r.fail("',' or '}' was expected in \"rates\"");
                    return r.fault;
                }
                firstRate = false;
                std::string code, value;
                if (!r.string(code)) return r.fault;
                if (!r.take(':')) {
                    r.fail("':' was expected");
                    return r.fault;
                }
                if (r.peek() == '{' || r.peek() == '[') {
                    r.fail("the rate of " + quoted(code) + " is no number");
                    return r.fault;
                }
                // Noted before scalar reads the value, because that strips the quotes of a string.
                // A rate written as "1.5" in quotes is therefore set aside although its text looks
                // like a number.
                const char first = r.peek();
                const bool isNumber = first == '-' || (first >= '0' && first <= '9');
                if (!r.scalar(value)) return r.fault;
                // Counts the rates set aside as well, and is asked before adding, so exactly
                // kMaxFeedCurrencies entries are still accepted.
                if (feed.Rates.size() + feed.OutOfRange.size() >= kMaxFeedCurrencies)
                    return "The answer lists more than " + std::to_string(kMaxFeedCurrencies) +
                           " currencies.";
                // Each rate stands alone: a bad one is set aside and named, the rest are used.
                Extended rate = 0;
                if (isNumber && ReadRate(value, rate) == RateReading::InRange)
                    feed.Rates.emplace_back(code, rate);
                else
                    feed.OutOfRange.push_back(code);
            }
            continue;
        }
        if (r.peek() == '{' || r.peek() == '[') {
            r.fail("the member " + quoted(name) + " is no string or number");
            return r.fault;
        }
        std::string value;
        // Every plain member has to be read to get past it, though only the three names below are
        // kept.
        if (!r.scalar(value)) return r.fault;
        if (name == "result") result = value;
        if (name == "base_code") base = value;
        if (name == "time_last_update_unix") unixTime = value;
    }
    if (!r.atEnd()) {
        r.fail("more follows the object");
        return r.fault;
    }
    // Asked first, so that an answer reporting an error is shown as such and not as one lacking a
    // base or rates.
    if (result != "success")
        return "The world rate feed answered " + quoted(result.empty() ? "nothing" : result) +
               " rather than \"success\".";
    if (base != "USD")
        return "The world rate feed counts in " + quoted(base) + " rather than US dollars.";
    if (!haveRates) return "The answer holds no rates.";
    long long seconds = 0;
    bool digits = !unixTime.empty() && unixTime.size() <= 12;
    for (char c : unixTime) {
        if (c < '0' || c > '9')
            digits = false;
        else
            seconds = seconds * 10 + (c - '0');
    }
    if (!digits) return "The answer holds no date of the rates.";
    // The time holds digits only and cannot be negative, so plain division rounds down. For
    // 1700000000 it gives day 19675, which is 2023-11-14 in UTC.
    feed.Date = IsoDate(CivilDayOf(seconds / 86400));
    return CheckRateFeed(feed);
}

// Gives a message only when both dates can be read and the feed's day lies beyond the allowance;
// exactly kMaxDaysAhead days ahead still passes.
std::string CheckFeedDate(const TRateFeed& feed, const std::string& today) {
    const std::optional<TCivilDay> date = ReadIsoDate(feed.Date);
    const std::optional<TCivilDay> now = ReadIsoDate(today);
    if (!date || !now) return {};
    if (DayNumber(*date) > DayNumber(*now) + kMaxDaysAhead)
        return "The date of the rates, " + feed.Date + ", is more than " +
               std::to_string(kMaxDaysAhead) + " days after today.";
    return {};
}

// Works on the sources in place: one dated too far ahead gets its Failure set and loses its Feed,
// so the caller sees the same outcome for each source as the update does.
TRatesUpdate UpdateRates(const std::string& existing, const std::string& previousRecord,
                         std::vector<TRateSourceResult>& sources, const std::string& today) {
    TRatesUpdate update;
    std::vector<const TRateFeed*> feeds;
    for (TRateSourceResult& source : sources) {
        if (source.Feed && source.Failure.empty())
            source.Failure = CheckFeedDate(*source.Feed, today);
        // A source with a failure must not keep its feed, as the test below decides by Feed alone.
        if (!source.Failure.empty()) source.Feed.reset();
        if (!source.Feed) {
            update.Failures.push_back(source.Name + ": " +
                                      (source.Failure.empty() ? "no rates" : source.Failure));
            continue;
        }
        // These pointers lead into the elements of sources, which must not be resized or reset
        // before the function ends. The order of the sources is kept.
        feeds.push_back(&*source.Feed);
        if (update.Date.empty() || source.Feed->Date > update.Date) update.Date = source.Feed->Date;
    }
    update.Complete = update.Failures.empty();
    // With no usable feed the result carries just the failures; Text and Record are not filled,
    // and Changed is not set.
    if (feeds.empty()) return update;
    update.Rewrite = RewriteCurrencyText(existing, feeds);
    update.Text = update.Rewrite.Text;
    // Needs the finished rewrite, so it has to follow RewriteCurrencyText.
    update.Record = RateRecordText(feeds, update.Rewrite, previousRecord);
    // Set aside only where no other feed gave a rate.
    std::set<std::string> taken;
    // Seeded with the symbols that did get a rate. The insert below then both leaves those out and
    // keeps a code that two feeds set aside from being listed twice.
    for (const auto& [symbol, rate] : update.Rewrite.Updated)
        taken.insert(symbol);
    for (const TRateFeed* feed : feeds)
        for (const std::string& code : feed->OutOfRange)
            if (taken.insert(code).second) update.SetAside.push_back(code);
    update.Changed = true;
    return update;
}

// Gives nullopt when there are no stamps, no positive dollar factor, or no matching rate from a
// source other than the default one. Otherwise Units and Older hold one entry for each unit, in
// the order of UnitItems.
std::optional<TCurrencyAges> CurrencyAges(const TCategory& currency,
                                          const std::string& recordText) {
    std::vector<std::string> rates;
    const std::vector<std::pair<std::string, TRateStamp>> stamps =
        RecordedStamps(recordText, rates);
    if (stamps.empty()) return std::nullopt;
    std::map<std::string, std::size_t> bySymbol;
    // Maps a symbol to its place in stamps, which is also its place in rates. emplace keeps the
    // first entry if a symbol is recorded twice.
    for (std::size_t i = 0; i < stamps.size(); ++i)
        bySymbol.emplace(stamps[i].first, i);

    Extended dollar = 0;
    for (const auto& unit : currency.UnitItems)
        if (unit->Symbol == "USD") dollar = unit->Factor;
    // Written as a negation so that a factor that is not a number is refused too; the division
    // below depends on a positive value.
    if (!(dollar > 0)) return std::nullopt;

    TCurrencyAges ages;
    std::optional<TRateStamp> newest;
    for (const auto& unit : currency.UnitItems) {
        std::optional<TRateStamp> stamp;
        const auto it = bySymbol.find(unit->Symbol);
        // A stamp applies only while the unit still has the recorded rate, so a factor changed
        // since then loses its date. With a dollar factor of 2 and a unit factor of 3, the
        // quotient 1.5 is formatted and compared as text with the record.
        if (it != bySymbol.end() && FormatRate(unit->Factor / dollar) == rates[it->second]) {
            stamp = stamps[it->second].second;
            // Rates of the default source keep their stamp but do not decide the newest date.
            if (stamp->Source != kDefaultRatesSource && (!newest || stamp->Date > newest->Date))
                newest = stamp;
        }
        // Pushed even when empty, so that the index still matches UnitItems in the loop below.
        ages.Units.push_back(std::move(stamp));
    }
    if (!newest) return std::nullopt;
    ages.Newest = newest->Date;
    const long long newestDay = DayNumber(*ReadIsoDate(ages.Newest));
    for (std::size_t i = 0; i < ages.Units.size(); ++i) {
        // The dollar is the base: its rate is 1 on every day.
        if (currency.UnitItems[i]->Symbol == "USD") {
            // The dollar is counted as current whatever the record says of it, and gets no date of
            // its own.
            ages.Units[i].reset();
            ages.Older.push_back(false);
            ++ages.Current;
            continue;
        }
        const std::optional<TRateStamp>& stamp = ages.Units[i];
        const std::optional<TCivilDay> day = stamp ? ReadIsoDate(stamp->Date) : std::nullopt;
        // A rate without a known date counts as older. One exactly kOlderAfterDays behind the
        // newest is still current.
        const bool older = !day || DayNumber(*day) < newestDay - kOlderAfterDays;
        ages.Older.push_back(older);
        ++(older ? ages.OlderCount : ages.Current);
    }
    return ages;
}

// With 30 current, 2 older and the hint "(see list)" this gives "Rates of 5 Mar 2024 for 30
// currencies; 2 older (see list)". The part after the semicolon is left out when nothing is older.
std::string RatesStatusText(const TCurrencyAges& ages, const std::string& olderHint) {
    std::string text = "Rates of " + ShortDate(ages.Newest) + " for " +
                       std::to_string(ages.Current) + " currencies";
    if (ages.OlderCount > 0)
        text += "; " + std::to_string(ages.OlderCount) + " older" +
                (olderHint.empty() ? std::string() : " " + olderHint);
    return text;
}

std::string RateAgeText(const std::optional<TRateStamp>& stamp) {
    // An empty stamp is a normal case: CurrencyAges leaves one for the dollar and for each unit
    // whose rate does not match the record.
    if (!stamp) return "Rate of an unknown date";
    return "Rate of " + ShortDate(stamp->Date) + ", " + stamp->Source;
}

} // namespace quantix
