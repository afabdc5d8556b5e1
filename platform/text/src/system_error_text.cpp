/*
 * Maps the errno values met in file work to fixed Russian texts. Pairs that mean the same to the
 * operator share one text, and every other number falls to a generic text that carries it.
 */
#include "platform/text/system_error_text.h"

#include <cerrno>

namespace platform::text {

std::string systemErrorText(int error)
{
    switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case ENOTDIR: return "часть пути не является папкой";
    case EISDIR: return "это папка, а не файл";
    // Both permission refusals read alike to the operator.
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EROFS: return "диск доступен только для чтения";
    // A full disk and an exhausted quota give the same text.
    case ENOSPC:
    case EDQUOT: return "нет места на диске";
    case EEXIST: return "файл уже существует";
    case ENAMETOOLONG: return "слишком длинное имя";
    case ELOOP: return "слишком много символических ссылок";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENOMEM: return "недостаточно памяти";
    case EIO: return "ошибка ввода-вывода";
    case EBUSY: return "файл или устройство занято";
    case EAGAIN: return "ресурс временно недоступен";
    case EXDEV: return "файл нельзя перенести на другой диск";
    case EFBIG: return "файл слишком велик";
    case EINVAL: return "недопустимый аргумент";
    // Unnamed numbers keep their value in the text, so they can still be looked up.
    default: return "системная ошибка " + std::to_string(error);
    }
}

}  // namespace platform::text
