#pragma once

#include <QString>

#include <optional>

namespace korvana {

// The pre-order form's field rules, apart from the fields themselves.
class BackOrderRules {
public:
    // The inputs by their tags.
    enum Field { Name = 0, Mobile = 1, Count = 2, Mail = 3, Description = 4 };

    // The text a field would hold after replacing `length` characters at `position`.
    static QString changed(const QString& current, int position, int length,
                           const QString& replacement);
    // Whether a field may hold `text` (checked whole, so a paste is judged like typing). The
    // empty text always passes. Mobile and count take ASCII digits only; the mobile starts
    // "0", then "09", and stays under 12 characters; the count is anything but "0" alone and
    // stays under 7; name and e-mail under 50, description under 200.
    static bool accepts(int field, const QString& text);

    struct Form {
        QString name, mobile, count, mail, description;
    };
    enum class Check { Ok, Name, Mobile, Count };
    // The first input that keeps the form from being sent: an empty name, a mobile number of
    // other than 11 characters, an empty count.
    static Check check(const Form& form);
    // Empty e-mail and description are not sent at all.
    static std::optional<QString> optionalText(const QString& text);

    // Length in characters (code points), as the rules count it.
    static int length(const QString& text);
};

} // namespace korvana
