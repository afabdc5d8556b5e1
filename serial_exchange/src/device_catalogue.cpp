/*
 * Builds the fixed table of device types that the parcel exchange looks up, each with its
 * time-out, channel groups, accepted commands and their request and answer kinds, and error texts.
 * makeDevice builds each entry from the shared command tables and error sets below. It copies
 * every listed command into the commands bitset and the commandKinds array, and converts each
 * error text to Windows-1251. instance() builds the one catalogue on first use. byType and byName
 * then scan it in insertion order and return the first match.
 */
#include "device_catalogue.h"

#include <initializer_list>
#include <utility>

#include "platform/text/cp1251.h"

namespace portix {

namespace {

// Command numbers that share one kind; addCommands marks each in the device's bitset, and a number
// listed again later takes the later kind.
struct CommandEntry {
    std::initializer_list<uint8_t> commands;
    CommandKind kind;
};

using CommandTable = std::initializer_list<CommandEntry>;
using ErrorSet = std::initializer_list<std::pair<uint8_t, const char*>>;

// Each table lists {commands, {request, answer}} groups; a command in no group stays unaccepted,
// so kTableA takes only commands 0 and 1.
const CommandTable kTableA = {{{0}, {0, 1}}, {{1}, {1, 1}}};
const CommandTable kTableC = {{{0}, {0, 1}}, {{1, 3, 5, 7, 9, 10}, {1, 1}}, {{2, 4, 6, 8, 11}, {1, 0}}};
const CommandTable kTableD = {{{0}, {0, 1}}, {{1, 6}, {1, 1}}};
const CommandTable kTableE = {
    {{0, 3, 6}, {0, 1}}, {{1}, {1, 1}}, {{2, 4, 5, 7, 8, 9}, {1, 0}}, {{11, 13, 14, 255}, {0, 0}}};
const CommandTable kTableF = {
    {{0, 3, 7, 254}, {0, 1}}, {{1, 8}, {1, 1}}, {{2, 4, 5, 6, 9, 10}, {1, 0}}, {{255}, {0, 0}}};

constexpr const char* kRepair = "Прибор неисправен и требует ремонта";
constexpr const char* kNoChannel = "Не существующий номер канала";
constexpr const char* kNoErrors = "Ошибок нет";

// Error numbers paired with UTF-8 texts; a number absent from a set keeps its bit clear and its
// text empty.
const ErrorSet kErrorsA = {
    {0, kRepair}, {1, kRepair}, {2, "Входной сигнал превышает максимально допустимый уровень"}, {3, kNoChannel}};
const ErrorSet kErrorsB = {{0, kRepair},
                           {1, "Обрыв в цепи датчика"},
                           {2, "Входной сигнал превышает максимально допустимый уровень(переполнение)"},
                           {3, kNoChannel},
                           {6, "Измеряемые данные недоступны(например, сразу после включения прибора)"}};
const ErrorSet kErrorsC = {{0, kNoErrors},
                           {1, kRepair},
                           {2, "Переполнение"},
                           {3, "Неверная контрольная сумма при чтении чисел из eeprom"},
                           {4, "Получена неверная команда"}};
const ErrorSet kErrorsE = {{0, kRepair},
                           {1, "Переполнение АЦП (вниз) или обрыв датчика"},
                           {3, kNoChannel},
                           {6, "Измеряемые данные недоступны (например, сразу после включения прибора)"},
                           {8, "Переполнение АЦП (вверх)"}};
// Set D is set E and one number more.
const ErrorSet kErrorsBeyondE = {{9, kRepair}};
const ErrorSet kErrorsF = {
    {0, kNoErrors},
    {17, "Неопознанная команда"},
    {18, "Неверный тип данных команды"},
    {19, "Превышение максимального адреса EEPROM"},
    {20, "Ошибка EEPROM"},
    {21, "Ошибка контрольной суммы EEPROM"},
    {22, "Превышение максимального адреса знакоместа индикатора"},
    {23, "Доступ к EEPROM запрещен"},
    {49, "Обрыв датчика"},
    {50, "АЦП не готов. Прошло недостаточно времени от момента включения или изменения параметров АЦП"},
    {51, "Выход за границу диапазона"},
    {52, "Ошибка АЦП по таймауту"},
    {53, "АЦП сообщает об ошибке EEPROM"}};
const ErrorSet kErrorsG = {{0, kNoErrors}};
const ErrorSet kErrorsH = {{0, kNoErrors},
                           {21, "Неопознанная команда"},
                           {22, "Неверный тип данных команды"},
                           {23, "Превышение максимального адреса"},
                           {24, "Ошибка EEPROM прибора"}};

// Type 0 accepts every command: 0 asks for identification, 1 for a channel, the rest carry optional data.
void acceptEveryCommand(DeviceInfo& device)
{
    device.commands.set();
    // fill gives every command the kind {2, 2} first, so the two assignments after it must follow
    // it or they would be overwritten.
    device.commandKinds.fill({2, 2});
    device.commandKinds[0] = {0, 1};
    device.commandKinds[1] = {1, 1};
}

void addCommands(DeviceInfo& device, const CommandTable& table)
{
    for (const CommandEntry& entry : table) {
        for (uint8_t command : entry.commands) {
            device.commands.set(command);
            device.commandKinds[command] = entry.kind;
        }
    }
}

void addErrors(DeviceInfo& device, const ErrorSet& errors)
{
    for (const auto& [number, text] : errors) {
        // Sets add up: a second addErrors call, as for type 8, keeps earlier numbers and
        // overwrites only repeated ones.
        device.errors.set(number);
        device.errorTexts[number] = platform::text::utf8ToCp1251(text);
    }
}

// Makes groups of one channel each, from first to last inclusive, so (0, 8) gives nine groups
// "[0]" through "[8]" and (0, 127) gives 128.
std::string singleChannelGroups(int first, int last)
{
    std::string groups;
    for (int channel = first; channel <= last; ++channel)
        groups.append("[").append(std::to_string(channel)).append("]");
    return groups;
}

// Commands and errors are added after the scalar fields; groups is moved in, so callers may pass a
// temporary.
DeviceInfo makeDevice(uint16_t devType, const char* name, uint16_t timeout, uint16_t groupCount, uint16_t extraChannels,
                      std::string groups, const CommandTable& commands, const ErrorSet& errors)
{
    DeviceInfo device;
    device.devType = devType;
    device.name = name;
    device.timeout = timeout;
    device.groupCount = groupCount;
    device.extraChannelCount = extraChannels;
    device.channelGroups = std::move(groups);
    addCommands(device, commands);
    addErrors(device, errors);
    return device;
}

}  // namespace

DeviceCatalogue::DeviceCatalogue()
{
    // Type 0 is built with an empty command table and then opened to every command, so looking up
    // type 0 finds a device that takes any command with a 1200 ms time-out.
    DeviceInfo unknown = makeDevice(0, "Unknown device", 1200, 0, 0, "", {}, {});
    acceptEveryCommand(unknown);
    devices_.push_back(std::move(unknown));
    // Types 1 to 13 and 15 follow; no type 14 exists, so byType(14) returns nullptr.
    devices_.push_back(
        makeDevice(1, "QM 410", 400, 8, 8, "[0,8][1,9][2,10][3,11][4,12][5,13][6,14][7,15]", kTableA, kErrorsA));
    devices_.push_back(makeDevice(2, "QM 420", 400, 4, 8, "[0,4,8][1,5,9][2,6,10][3,7,11]", kTableA, kErrorsA));
    devices_.push_back(makeDevice(3, "VT 300D Old", 400, 1, 2, "[0,1,2]", kTableA, kErrorsB));
    devices_.push_back(makeDevice(4, "VT 300U", 400, 1, 2, "[0,1,2]", kTableA, kErrorsB));
    devices_.push_back(makeDevice(5, "VT 300D", 400, 1, 2, "[0,1,2]", kTableA, kErrorsB));
    // Nine groups although the count says eight: callers rely on the stored values as they are.
    devices_.push_back(makeDevice(6, "QM 430", 400, 8, 0, singleChannelGroups(0, 8), kTableA, kErrorsA));
    devices_.push_back(
        makeDevice(7, "RZ 20D", 400, 3, 12, "[1,4,7,10,13][2,5,8,11,14][3,6,9,12,15]", kTableC, kErrorsC));
    // Type 8 starts from set E and gets number 9 from kErrorsBeyondE before it is stored.
    DeviceInfo qm110 =
        makeDevice(8, "QM 110", 400, 6, 12, "[0,8,16][1,9,17][2,10,18][3,11,19][4,12,20][5,13,21]", kTableD, kErrorsE);
    addErrors(qm110, kErrorsBeyondE);
    devices_.push_back(std::move(qm110));
    devices_.push_back(makeDevice(9, "VT 800(5)", 150, 1, 3, "[0,1,2,3]", kTableE, kErrorsF));
    devices_.push_back(makeDevice(10, "VTM-310", 400, 128, 0, singleChannelGroups(0, 127), kTableD, kErrorsE));
    devices_.push_back(makeDevice(11, "RZ 10D", 400, 6, 24,
                                  "[1,7,13,19,25][2,8,14,20,26][3,9,15,21,27][4,10,16,22,28][5,11,17,23,29]"
                                  "[6,12,18,24,30]",
                                  kTableC, kErrorsC));
    devices_.push_back(makeDevice(12, "SWB-07", 400, 1, 0, "[0]", kTableA, kErrorsG));
    devices_.push_back(makeDevice(13, "PLX-4", 1200, 3, 0, "[0][1][2]", kTableF, kErrorsH));
    devices_.push_back(makeDevice(15, "CAL-700", 2000, 3, 0, "[1][2][3]", kTableC, kErrorsC));
}

const DeviceCatalogue& DeviceCatalogue::instance()
{
    // A function-local static, so it is constructed once on the first call, and concurrent first
    // calls wait for that construction.
    static const DeviceCatalogue catalogue;
    return catalogue;
}

const DeviceInfo* DeviceCatalogue::byType(uint16_t devType) const
{
    // A linear scan of the fifteen entries in which the first match wins.
    for (const DeviceInfo& device : devices_) {
        if (device.devType == devType) return &device;
    }
    return nullptr;
}

const DeviceInfo* DeviceCatalogue::byName(std::string_view name) const
{
    for (const DeviceInfo& device : devices_) {
        // An exact byte comparison, so case and spacing must match.
        if (device.name == name) return &device;
    }
    return nullptr;
}

std::string DeviceCatalogue::allNames() const
{
    std::string names;
    // "Unknown device" comes first in the result, since type 0 is an ordinary entry.
    for (const DeviceInfo& device : devices_)
        names += device.name + ";";
    return names;
}

}  // namespace portix
