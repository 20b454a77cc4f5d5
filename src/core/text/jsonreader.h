#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Reads JSON text (UTF-8, RFC 8259) value by value without building a tree, so that a large document
// costs time and memory in proportion to its size. The caller walks the shape it expects: Peek tells
// the kind of the next value, EnterObject/NextMember and EnterArray/NextItem walk containers, the
// Read... calls take a scalar and Skip steps over any value. A syntax error stops the reader: every
// later call returns false, and ErrorOffset/ErrorText say where and what (Russian, for the user).
class JsonReader {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object, Invalid };

    // Containers nested deeper than this are refused rather than followed.
    static constexpr std::size_t kMaxDepth = 512;

    explicit JsonReader(std::string_view text);

    // The kind of the next value; Invalid (and a syntax error) when no value starts there.
    Kind Peek();

    // Consume "{" / "[" of the next value, which must be of that kind.
    bool EnterObject();
    bool EnterArray();
    // True with the member's name when another member of the innermost object follows; its value is
    // to be read or skipped next. False at the object's end (consumed) or on a syntax error.
    bool NextMember(std::string& name);
    // True when another item of the innermost array follows; false at its end or on an error.
    bool NextItem();

    bool ReadNull();
    bool ReadBoolean(bool& value);
    bool ReadNumber(double& value);
    bool ReadString(std::string& value);
    bool Skip();

    // After the top value only white space may follow.
    bool Finish();

    bool Failed() const { return mFailed; }
    std::size_t ErrorOffset() const { return mErrorOffset; }
    const std::string& ErrorText() const { return mErrorText; }

private:
    struct Open {
        char close;
        bool first;
    };

    bool Fail(std::size_t offset, const char* what);
    void SkipWhiteSpace();
    bool Enter(char open, char close, const char* expected);
    // Before an item or member: the separator or the end of the innermost container.
    bool NextInContainer(char close);
    bool Literal(std::string_view word);
    bool ReadEscape(std::string& value);

    std::string_view mText;
    std::size_t mPos = 0;
    std::vector<Open> mOpen;
    bool mFailed = false;
    std::size_t mErrorOffset = 0;
    std::string mErrorText;
};

} // namespace vm
