/*
 * Collects the settings of an ad request through a chainable Builder and describes them as JSON. A
 * setting that was not given stays out of the description, so an empty request gives an empty
 * object.
 */
#include "sdk/AdRequest.h"

#include <fmt/core.h>

namespace platform {

bool AdRequest::IsEmpty() const {
    // For the birthday and the child-directed tag only their presence counts: a tag set to false
    // still makes the request non-empty.
    return testDevices.empty() && keywords.empty() && gender == AdGender::Unknown && !birthday && !childDirected &&
           extras.empty();
}

Json::Value AdRequest::Describe() const {
    Json::Value out = Json::Value::object();
    if (!testDevices.empty()) out["testDevices"] = testDevices;
    if (!keywords.empty()) out["keywords"] = keywords;
    // Written as the enum's number, so reordering AdGender would change the output.
    if (gender != AdGender::Unknown) out["gender"] = static_cast<int>(gender);
    // Padded with zeros: year 2001, month 3, day 7 gives "2001-03-07".
    if (birthday) out["birthday"] = fmt::format("{:04}-{:02}-{:02}", birthday->year, birthday->month, birthday->day);
    if (childDirected) out["childDirected"] = *childDirected;
    if (!extras.empty()) {
        Json::Value extraValues = Json::Value::object();
        // The list may hold a key twice; the later value then replaces the earlier one here.
        for (const auto& [key, value] : extras) extraValues[key] = value;
        out["extras"] = std::move(extraValues);
    }
    return out;
}

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string device) {
    m_Request.testDevices.push_back(std::move(device));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    m_Request.keywords.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetGender(AdGender gender) {
    m_Request.gender = gender;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetBirthday(int year, int month, int day) {
    // The date is stored as given, without checking that such a day exists.
    m_Request.birthday = Date{year, month, day};
    return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
    m_Request.childDirected = childDirected;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    m_Request.extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

} // namespace platform
