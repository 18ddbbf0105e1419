#include "BoxModelTable.h"

namespace Tambo {

const std::array<BoxModelInfo, BoxModelTable::kModelCount>& BoxModelTable::All() {
    static constexpr std::array<BoxModelInfo, kModelCount> kModels{{
        {0, u"Wired", 10, BoxFamily::kTenButtons, BoxLayout::kTenButtons},
        {1, u"Wireless", 10, BoxFamily::kTenButtons, BoxLayout::kTenButtons},
        {2, u"Bluetooth", 10, BoxFamily::kTenButtons, BoxLayout::kTenButtons},
        {3, u"Wired V3", 10, BoxFamily::kTenButtons, BoxLayout::kTenButtons},
        {4, u"Tav-14", 14, BoxFamily::kFourteenButtons, BoxLayout::kTav14},
        {5, u"Dex-14", 14, BoxFamily::kFourteenButtons, BoxLayout::kDex14},
    }};
    return kModels;
}

const BoxModelInfo* BoxModelTable::Find(std::int32_t number) {
    if (number < 0 || number >= kModelCount) {
        return nullptr;
    }
    return &All()[static_cast<std::size_t>(number)];
}

std::u16string_view BoxModelTable::Name(std::int32_t number) {
    const BoxModelInfo* model = Find(number);
    return model ? model->name : std::u16string_view();
}

bool BoxModelTable::IsFourteenButtonModel(std::int32_t number) {
    const BoxModelInfo* model = Find(number);
    return model && model->family == BoxFamily::kFourteenButtons;
}

std::int32_t BoxModelTable::ProfileSlotCount(std::int32_t number) {
    return IsFourteenButtonModel(number) ? 14 : 10;
}

std::optional<BoxLayout> BoxModelTable::LayoutOf(std::int32_t number) {
    const BoxModelInfo* model = Find(number);
    return model ? std::optional<BoxLayout>(model->layout) : std::nullopt;
}

}  // namespace Tambo
