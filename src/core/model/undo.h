#pragma once

#include <string>

namespace vm {

class TVM2Document;

// Names of the recorded edits, in the form that follows "Отменить " in the undo command (UTF-8).
inline constexpr const char* kUndoDelete = "удаление";
inline constexpr const char* kUndoPaste = "вставку";
inline constexpr const char* kUndoMove = "перемещение";
inline constexpr const char* kUndoInsertColumns = "добавление колонок";
inline constexpr const char* kUndoInsertRows = "добавление строк";
inline constexpr const char* kUndoDeleteColumns = "удаление колонок";
inline constexpr const char* kUndoDeleteRows = "удаление строк";
inline constexpr const char* kUndoCopyToLevels = "копирование на уровни";
inline constexpr const char* kUndoChangeData = "изменение данных";
inline constexpr const char* kUndoDeviceRead = "чтение данных из устройства";

// Replaces the one-step undo snapshot with a copy of every key record; groups, the card record and
// the layout properties are not part of it, nor are notes and marks except those a deletion
// releases (see DeleteArea). Modified is left alone.
void SaveUndo(TVM2Document& document, const std::string& name);

// Exchanges the key records (and the notes kept by a deletion) with the snapshot, so a second Undo
// restores the state before the first. The name becomes empty, the snapshot stays available; the view hears "undo", then
// "repaint". Modified is left alone. Without a snapshot nothing happens.
void Undo(TVM2Document& document);

} // namespace vm
