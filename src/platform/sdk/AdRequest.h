#pragma once

#include "settings/Json.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The ads network's gender codes.
enum class AdGender { Unknown = 0, Male = 1, Female = 2 };

// What an ad load asks for: test devices (which get test ads only), targeting and network extras.
// Built with AdRequest::Builder; a default request asks for nothing in particular.
struct AdRequest {
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    std::optional<Date> birthday;
    std::optional<bool> childDirected;
    std::vector<std::pair<std::string, std::string>> extras;

    bool IsEmpty() const;
    // Every field that was set, for the automation status.
    Json::Value Describe() const;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string device);
    Builder& AddKeyword(std::string keyword);
    Builder& SetGender(AdGender gender);
    Builder& SetBirthday(int year, int month, int day);
    Builder& TagForChildDirectedTreatment(bool childDirected);
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const { return m_Request; }

private:
    AdRequest m_Request;
};

} // namespace platform
