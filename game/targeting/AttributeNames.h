// AttributeNames: the names of the player's attributes, in the order their sources are added and
// printed; the stored ones are also their preference keys.
#pragma once

#include <array>

namespace game {

// Gives each attribute name one constant, so that code adding, storing or reading an attribute
// uses the same text. The strings are what rules and stored data match on, while the member names
// matter only to code. All repeats the constants as a list for code that walks every attribute. A
// new name has to be added in both places.
struct AttributeNames {
    // These are plain char pointers, so == between two of them compares addresses. Compare the
    // text through std::string or std::string_view.
    static constexpr const char* Hard_Curr = "hard_curr";
    static constexpr const char* Soft_Curr = "soft_curr";
    static constexpr const char* Level = "level";
    static constexpr const char* RV_Views = "rv_views";
    static constexpr const char* INT_Views = "int_views";
    static constexpr const char* NO_Ads = "no_ads";
    static constexpr const char* Time_From_Install = "time_from_install";
    static constexpr const char* Offline_Time = "offline_time";
    // A separate attribute from Total_Online_Time, although its text is the tail of that one;
    // match whole names, not parts.
    static constexpr const char* Online_Time = "online_time";
    static constexpr const char* Total_Online_Time = "total_online_time";
    // The string has the same spelling as the member. Data that uses this attribute must match it
    // letter for letter, so changing it would cut off values already stored under it.
    static constexpr const char* Refferer = "refferer";
    static constexpr const char* Total_Gross = "total_gross";
    static constexpr const char* Last_Product_Bought = "last_product_bought";
    static constexpr const char* Install_Version = "install_version";
    static constexpr const char* App_Version = "app_version";
    static constexpr const char* Country = "country";
    static constexpr const char* Current_Time = "current_time";
    static constexpr const char* Api_Type = "api_type";
    static constexpr const char* Payments_Amount = "payments_amount";
    static constexpr const char* Active_Offers = "active_offers";
    static constexpr const char* First_Payment_Time = "first_payment_time";
    static constexpr const char* Last_Payment_Time = "last_payment_time";
    // Here the string is all lower case although the member has PopUp, unlike the next name, so a
    // key cannot be worked out from its member's name.
    static constexpr const char* IAP_PopUp_Placement = "iap_popup_placement";
    // The capital U is part of the stored key.
    static constexpr const char* Last_IAP_PopUp_Show = "last_iap_popUp_show";
    static constexpr const char* No_Ads_PopUp_Show_Count = "no_ads_popup_show_count";

    // The size is written out and must follow the list. A 26th name without a new size does not
    // compile, while removing one and leaving 25 makes All[24] a null pointer, which a loop
    // reading the entries as text would trip over. The order is meaningful, so place a new name
    // where it should be added and printed.
    static constexpr std::array<const char*, 25> All{Hard_Curr,
                                                     Soft_Curr,
                                                     Level,
                                                     RV_Views,
                                                     INT_Views,
                                                     NO_Ads,
                                                     Time_From_Install,
                                                     Offline_Time,
                                                     Online_Time,
                                                     Total_Online_Time,
                                                     Refferer,
                                                     Total_Gross,
                                                     Last_Product_Bought,
                                                     Install_Version,
                                                     App_Version,
                                                     Country,
                                                     Current_Time,
                                                     Api_Type,
                                                     Payments_Amount,
                                                     Active_Offers,
                                                     First_Payment_Time,
                                                     Last_Payment_Time,
                                                     IAP_PopUp_Placement,
                                                     Last_IAP_PopUp_Show,
                                                     No_Ads_PopUp_Show_Count};
};

}  // namespace game
