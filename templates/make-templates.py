#!/usr/bin/env python3
"""Writes the JSON sources of the shipped templates (templates/*.json) from the tables below.

The JSON files are committed; the build turns each into TEMPLATE/<NAME>.VMD in the program folder with
`vormatic-cli import`. Run this script again after changing a table: python3 templates/make-templates.py
"""
import json
import os

# Scan code set 2 make codes of the keys used here; a tuple is an extended (E0) key.
MAKE = {
    **{c: code for c, code in zip("abcdefghijklmnopqrstuvwxyz",
                                  [0x1C, 0x32, 0x21, 0x23, 0x24, 0x2B, 0x34, 0x33, 0x43, 0x3B, 0x42, 0x4B, 0x3A,
                                   0x31, 0x44, 0x4D, 0x15, 0x2D, 0x1B, 0x2C, 0x3C, 0x2A, 0x1D, 0x22, 0x35, 0x1A])},
    **{c: code for c, code in zip("1234567890", [0x16, 0x1E, 0x26, 0x25, 0x2E, 0x36, 0x3D, 0x3E, 0x46, 0x45])},
    "-": 0x4E, "=": 0x55, "[": 0x54, "]": 0x5B, ";": 0x4C, "'": 0x52, "`": 0x0E, "\\": 0x5D,
    ",": 0x41, ".": 0x49, "/": 0x4A, " ": 0x29,
    "Enter": 0x5A, "Tab": 0x0D, "Backspace": 0x66, "Esc": 0x76, "Shift": 0x12, "Ctrl": 0x14, "Alt": 0x11,
    "F1": 0x05, "F2": 0x06, "F3": 0x04, "F4": 0x0C, "F5": 0x03, "F6": 0x0B, "F7": 0x83, "F8": 0x0A,
    "F9": 0x01, "F10": 0x09, "F11": 0x78, "F12": 0x07,
    "KP*": 0x7C, "KP-": 0x7B, "KP+": 0x79, "KP/": (0xE0, 0x4A), "KPEnter": (0xE0, 0x5A),
    "Insert": (0xE0, 0x70), "Delete": (0xE0, 0x71), "Home": (0xE0, 0x6C), "End": (0xE0, 0x69),
    "PgUp": (0xE0, 0x7D), "PgDn": (0xE0, 0x7A),
    "Up": (0xE0, 0x75), "Down": (0xE0, 0x72), "Left": (0xE0, 0x6B), "Right": (0xE0, 0x74),
}

# Russian letters on the keys of the standard Russian typewriter layout.
RUSSIAN = dict(zip("йцукенгшщзхъфывапролджэячсмитьбюё", "qwertyuiop[]asdfghjkl;'zxcvbnm,.`"))


def make(key):
    code = MAKE[key]
    return list(code) if isinstance(code, tuple) else [code]


def brk(key):
    code = MAKE[key]
    return [0xE0, 0xF0, code[1]] if isinstance(code, tuple) else [0xF0, code]


def tap(*keys):
    """Press and release of each key in turn."""
    out = []
    for k in keys:
        out += make(k) + brk(k)
    return out


def chord(modifier, key):
    """A key pressed while a modifier is held: Shift+F1, Ctrl+R."""
    return make(modifier) + make(key) + brk(key) + brk(modifier)


def hexes(codes):
    return " ".join("%02X" % c for c in codes)


class Layout:
    def __init__(self, max_level=0, language=0, card_tracks=0):
        self.max_level = max_level
        self.language = language
        self.card_tracks = card_tracks
        self.keys = {}
        self.notes = {}
        self.groups = []
        self.card = [{"Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": ""} for _ in range(4)]

    def _key(self, column, row, func=0):
        assert (column, row) not in self.keys or self.keys[(column, row)]["Func"] == func, (column, row)
        return self.keys.setdefault((column, row), {"Func": func, "Levels": [
            {"Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": ""} for _ in range(4)]})

    def single(self, column, row, key, note, levels=None, repeat=1):
        """A key that acts like one key of the computer's keyboard: make on press, break on release."""
        for level in levels if levels is not None else range(self.max_level + 1):
            self.level(column, row, level, make(key), brk(key), note, repeat)

    def level(self, column, row, level, press, release, note, repeat=0):
        assert len(note) <= 50, note
        entry = self._key(column, row)["Levels"][level]
        entry.update({"Press": hexes(press), "Release": hexes(release), "Repeat": repeat, "Note": note})

    def switch(self, column, row, func, note):
        self._key(column, row, func)
        self.note(column, row, note)

    def note(self, column, row, text, mark=""):
        assert len(text) <= 150 and len(mark) <= 50
        self.notes[(column, row)] = {"Note": text, "Mark": mark}

    def group(self, left, top, right, bottom):
        self.groups.append((left, top, right, bottom))

    def track(self, track, header, terminator, note):
        self.card[track - 1].update({"Press": hexes(header), "Release": hexes(terminator), "Note": note})

    def json(self):
        keys = [{"Column": c, "Row": r, **self.keys[(c, r)]} for (c, r) in sorted(self.keys)]
        notes = [{"Column": c, "Row": r, **self.notes[(c, r)]} for (c, r) in sorted(self.notes)]
        groups = []
        for (left, top, right, bottom) in self.groups:
            for c in range(left, right + 1):
                for r in range(top, bottom + 1):
                    groups.append({"Column": c, "Row": r, "MasterColumn": left, "MasterRow": top,
                                   "Left": left, "Top": top, "Right": right, "Bottom": bottom})
        groups.sort(key=lambda g: (g["Column"], g["Row"]))
        return {"MaxLevel": self.max_level, "CardTracks": self.card_tracks, "Language": self.language,
                "LockCorrection": False, "CodeInterval": 1, "Buffered": True, "Password": "",
                "Card": {"Func": 11, "Levels": self.card}, "Keys": keys, "Notes": notes, "Groups": groups}


def keypad(layout, left, top, zero_wide=True):
    """Digits 7 8 9 / 4 5 6 / 1 2 3 / 0 . in three columns from (left, top); a double-width 0."""
    for i, row in enumerate(["789", "456", "123"]):
        for j, digit in enumerate(row):
            layout.single(left + j, top + i, digit, "Цифра " + digit)
    layout.single(left, top + 3, "0", "Цифра 0")
    if zero_wide:
        layout.group(left, top + 3, left + 1, top + 3)
    layout.single(left + 2, top + 3, ".", "Десятичная точка", repeat=0)


def code_entry(code, finish="Enter"):
    """Typing a product code and confirming it."""
    return tap(*code) + tap(finish)


def cash_register():
    """A shop till on the 64-key keyboard (8 x 8, card reader): departments, quick goods, keypad."""
    t = Layout(max_level=1)
    departments = ["Бакалея", "Молочные продукты", "Хлеб и выпечка", "Овощи и фрукты",
                   "Мясо и рыба", "Напитки", "Бытовая химия", "Прочие товары"]
    more = ["Кондитерские изделия", "Замороженные продукты", "Детское питание", "Табак",
            "Алкоголь", "Товары для животных", "Канцелярия", "Услуги"]
    for i in range(8):
        fkey = "F%d" % (i + 1)
        t.level(i + 1, 1, 0, tap(fkey), [], "Отдел %d: %s" % (i + 1, departments[i]))
        t.level(i + 1, 1, 1, chord("Shift", fkey), [], "Отдел %d: %s" % (i + 9, more[i]))
    t.note(1, 1, "Отделы 1-8; с нажатой клавишей \"Уровень 1\" - отделы 9-16 (Shift+F1..F8).", "Отделы")

    operations = [("F9", "Скидка"), ("F10", "Возврат"), ("F11", "Отложить чек"), ("F12", "Смена кассира"),
                  ("Insert", "Количество"), ("Delete", "Сторно позиции"), ("Home", "Поиск товара"),
                  ("End", "Закрыть смену")]
    for i, (key, name) in enumerate(operations):
        t.single(i + 1, 2, key, name, repeat=0)
    t.note(1, 2, "Кассовые операции: клавиши F9-F12, Insert, Delete, Home, End кассовой программы.", "Операции")

    goods = [("1001", "Хлеб белый"), ("1002", "Хлеб ржаной"), ("1003", "Батон нарезной"), ("1004", "Молоко 1 л"),
             ("1005", "Кефир 1 л"), ("1006", "Сметана"), ("1007", "Яйца, десяток"), ("1008", "Сахар 1 кг"),
             ("1009", "Соль"), ("1010", "Пакет-майка"), ("1011", "Вода 0,5 л"), ("1012", "Спички"),
             ("1013", "Масло сливочное"), ("1014", "Творог"), ("1015", "Чай"), ("1016", "Кофе")]
    goods_more = [("2001", "Сигареты"), ("2002", "Зажигалка"), ("2003", "Жевательная резинка"),
                  ("2004", "Батарейки"), ("2005", "Газета"), ("2006", "Проездной билет"),
                  ("2007", "Подарочная карта 500"), ("2008", "Подарочная карта 1000"),
                  ("2009", "Салфетки"), ("2010", "Пакет большой"), ("2011", "Мороженое"), ("2012", "Шоколад"),
                  ("2013", "Печенье"), ("2014", "Семечки"), ("2015", "Лимонад"), ("2016", "Сок 1 л")]
    for i, ((code, name), (code2, name2)) in enumerate(zip(goods, goods_more)):
        column, row = i % 4 + 1, i // 4 + 3
        t.level(column, row, 0, code_entry(code), [], "%s (код %s)" % (name, code))
        t.level(column, row, 1, code_entry(code2), [], "%s (код %s)" % (name2, code2))
    t.note(1, 3, "Товары быстрого выбора: код товара и Enter. Уровень 1 - вторая страница товаров.", "Товары")

    t.single(5, 3, "Esc", "Отмена", repeat=0)
    t.single(6, 3, "Backspace", "Забой")
    t.single(7, 3, "KP*", "Умножить (количество)", repeat=0)
    t.single(8, 3, "KP-", "Минус", repeat=0)
    keypad(t, 5, 4)
    t.single(8, 4, "Up", "Стрелка вверх")
    t.single(8, 5, "Down", "Стрелка вниз")
    t.single(8, 6, "PgDn", "Следующая страница")
    t.single(8, 7, "Enter", "Ввод", repeat=0)
    t.group(8, 7, 8, 8)
    t.note(5, 4, "Цифровой блок; ноль - двойная клавиша.", "Цифры")
    t.note(8, 7, "Ввод - двойная вертикальная клавиша.")

    drawer = [("d", "Открыть денежный ящик (Ctrl+D)"), ("p", "Копия последнего чека (Ctrl+P)"),
              ("i", "Внесение денег в кассу (Ctrl+I)"), ("w", "Выплата денег из кассы (Ctrl+W)")]
    for column, (letter, name) in enumerate(drawer):
        t.level(column + 1, 7, 0, chord("Ctrl", letter), [], name)
    t.note(1, 7, "Денежный ящик, копия чека, внесение и выплата.")

    t.switch(1, 8, 8, "Уровень 1: пока клавиша нажата, работают отделы 9-16 и вторая страница товаров.")
    t.level(2, 8, 0, tap("F5"), [], "Оплата наличными (F5)")
    t.level(3, 8, 0, tap("F6"), [], "Оплата картой (F6)")
    t.level(4, 8, 0, tap("F7"), [], "Итог (F7)")
    t.note(2, 8, "Оплата и итог работают на уровне 0.")

    t.card_tracks = 0x02
    t.track(2, [], tap("Enter"), "Дисконтная карта: номер и Enter")
    return t


def restaurant():
    """An order pad for a restaurant on the 128-key keyboard (16 x 8): kitchen and bar pages."""
    t = Layout(max_level=1)
    kitchen = [
        ("Супы", ["Борщ", "Щи", "Солянка", "Уха", "Лапша куриная", "Грибной суп", "Окрошка", "Харчо"]),
        ("Салаты", ["Оливье", "Цезарь", "Греческий", "Винегрет", "Сельдь под шубой", "Овощной", "Мимоза", "Крабовый"]),
        ("Горячее", ["Котлета по-киевски", "Бефстроганов", "Плов", "Пельмени", "Шашлык", "Судак", "Голубцы", "Жаркое"]),
        ("Гарниры", ["Картофель пюре", "Картофель фри", "Рис", "Гречка", "Макароны", "Овощи гриль", "Капуста тушёная", "Хлеб"]),
        ("Выпечка", ["Блины", "Сырники", "Пирожок с мясом", "Пирожок с капустой", "Ватрушка", "Чебурек", "Беляш", "Хачапури"]),
        ("Десерты", ["Мороженое", "Торт медовый", "Чизкейк", "Штрудель", "Пахлава", "Пирожное", "Фруктовая тарелка", "Варенье"]),
    ]
    bar = [
        ("Горячие напитки", ["Чай чёрный", "Чай зелёный", "Кофе эспрессо", "Капучино", "Латте", "Какао", "Американо", "Глинтвейн"]),
        ("Холодные напитки", ["Морс", "Компот", "Квас", "Лимонад", "Кола", "Минеральная вода", "Вода без газа", "Холодный чай"]),
        ("Соки", ["Сок яблочный", "Сок апельсиновый", "Сок томатный", "Сок вишнёвый", "Сок грейпфрутовый", "Сок ананасовый", "Фреш апельсин", "Фреш морковь"]),
        ("Пиво", ["Пиво светлое 0,5", "Пиво тёмное 0,5", "Пиво безалкогольное", "Сидр", "Пиво светлое 0,3", "Пиво тёмное 0,3", "Пиво пшеничное", "Пивная тарелка"]),
        ("Вино", ["Вино красное 150", "Вино белое 150", "Вино розовое 150", "Игристое 150", "Вино красное, бутылка", "Вино белое, бутылка", "Игристое, бутылка", "Портвейн"]),
        ("Крепкие напитки", ["Водка 50", "Коньяк 50", "Виски 50", "Ром 50", "Текила 50", "Джин 50", "Бальзам 50", "Настойка 50"]),
    ]
    for page, (level, base) in enumerate([(0, 100), (1, 500)]):
        menu = kitchen if page == 0 else bar
        for r, (category, dishes) in enumerate(menu):
            for c, dish in enumerate(dishes):
                code = str(base + r * 10 + c + 1)
                t.level(c + 1, r + 1, level, code_entry(code), [], "%s (%s)" % (dish, code))
    for r, (category, _) in enumerate(kitchen):
        t.note(1, r + 1, "Ряд %d: кухня - %s, бар - %s." % (r + 1, category.lower(), bar[r][0].lower()),
               category)

    # The waiter's operations and the keypad act on both pages.
    t.switch(13, 1, 3, "Кухня: переход на уровень 0 (блюда кухни).")
    t.switch(14, 1, 4, "Бар: переход на уровень 1 (напитки).")
    t.note(13, 1, "Кухня: переход на уровень 0 (блюда кухни).", "Страницы меню")
    operations = [(15, 1, "F2", "Стол"), (16, 1, "F3", "Число гостей"), (13, 2, "F9", "Счёт"),
                  (14, 2, "F10", "Отправить заказ"), (15, 2, "Delete", "Отменить позицию"),
                  (16, 2, "F4", "Комментарий к блюду"), (16, 7, "F12", "Оплата"), (16, 8, "F11", "Закрыть стол")]
    for column, row, key, name in operations:
        t.single(column, row, key, name, repeat=0)
    keypad(t, 13, 3)
    t.single(16, 3, "Esc", "Отмена", repeat=0)
    t.single(16, 4, "Backspace", "Забой")
    t.single(16, 5, "Enter", "Ввод", repeat=0)
    t.group(16, 5, 16, 6)
    for column, key, name in [(13, "Left", "Стрелка влево"), (14, "Up", "Стрелка вверх"),
                              (15, "Down", "Стрелка вниз")]:
        t.single(column, 8, key, name)
    t.note(13, 3, "Цифры для количества и номера стола; ноль - двойная клавиша, Ввод - двойная вертикальная.",
           "Цифры")
    t.note(9, 1, "Столбцы 9-12 оставлены свободными для своих блюд.", "Свободные клавиши")
    return t


def pharmacy():
    """A pharmacy keyboard on the 105-key keyboard (15 x 7): function keys, an alphabet for the search of
    medicines by name, a keypad and the payment keys."""
    t = Layout(max_level=0, language=1)
    functions = ["Справка", "Поиск по названию", "Поиск по штрих-коду", "Аналоги", "Остатки", "Рецепт",
                 "Резерв", "Скидка", "Возврат", "Отчёты", "Отложить чек", "Смена кассира"]
    for i, name in enumerate(functions):
        t.single(i + 1, 1, "F%d" % (i + 1), name, repeat=0)
    t.note(1, 1, "Функциональные клавиши F1-F12 аптечной программы.", "Функции")

    for i, letter in enumerate("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"):
        t.single(i % 9 + 1, i // 9 + 2, RUSSIAN[letter], "Буква " + letter.upper())
    t.single(7, 5, " ", "Пробел", repeat=0)
    t.single(8, 5, "Backspace", "Забой")
    t.level(9, 5, 0, chord("Ctrl", "a") + tap("Delete"), [], "Очистить строку поиска (Ctrl+A, Delete)")
    t.note(1, 2, "Буквы по алфавиту для поиска лекарства по названию (русская раскладка компьютера).", "Алфавит")
    for row, (key, name) in enumerate([("F2", "Поиск"), ("Tab", "Следующее поле"), ("Home", "В начало списка"),
                                       ("End", "В конец списка")]):
        t.single(10, row + 2, key, name, repeat=0)

    for column, (key, name) in enumerate([("F9", "Возврат"), ("KP*", "Количество"), ("F8", "Скидка"),
                                          ("Insert", "Добавить в чек"), ("F7", "Резерв"), ("F12", "Кассир")]):
        t.single(column + 1, 6, key, name, repeat=0)
    t.note(1, 6, "Операции с чеком.", "Чек")
    payments = [("F5", "Оплата наличными"), ("F6", "Оплата картой"), ("F11", "Отложить чек"),
                ("Delete", "Сторно позиции")]
    for column, (key, name) in enumerate(payments):
        t.single(column + 1, 7, key, name, repeat=0)
    t.note(1, 7, "Оплата.", "Оплата")

    for row, (key, name) in enumerate([("Up", "Стрелка вверх"), ("Down", "Стрелка вниз"),
                                       ("PgUp", "Предыдущая страница"), ("PgDn", "Следующая страница")]):
        t.single(11, row + 3, key, name)
    t.single(12, 2, "Esc", "Отмена", repeat=0)
    t.single(13, 2, "KP/", "Деление", repeat=0)
    t.single(14, 2, "KP-", "Минус", repeat=0)
    t.single(15, 2, "Backspace", "Забой")
    keypad(t, 12, 3)
    t.single(15, 3, "KP+", "Плюс", repeat=0)
    t.group(15, 3, 15, 4)
    t.single(15, 5, "KPEnter", "Ввод", repeat=0)
    t.group(15, 5, 15, 6)
    t.note(12, 3, "Цифровой блок: ноль - двойная клавиша, плюс и ввод - двойные вертикальные.", "Цифры")
    return t


def blank(columns, rows, title):
    """The field of one keyboard model with its keys numbered in notes, nothing programmed yet."""
    t = Layout(max_level=3)
    number = 1
    for row in range(1, rows + 1):
        for column in range(1, columns + 1):
            t.note(column, row, "Клавиша %d клавиатуры %s (столбец %d, ряд %d)." % (number, title, column, row),
                   "Начало" if number == 1 else "")
            number += 1
    return t


TEMPLATES = {
    "CASH64": cash_register,
    "REST128": restaurant,
    "PHARM105": pharmacy,
    "BLANK12": lambda: blank(4, 3, "КП-12"),
    "BLANK32": lambda: blank(4, 8, "КП-32"),
    "BLANK60": lambda: blank(12, 5, "КП-60"),
    "BLANK80": lambda: blank(16, 5, "КП-80"),
    "BLANK176": lambda: blank(22, 8, "КП-176"),
}

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, build in TEMPLATES.items():
        with open(os.path.join(here, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(build().json(), out, ensure_ascii=False, indent=1)
            out.write("\n")
