# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""SPDX licence expressions, as Qt's source files and attribution records
write them, and the one licence shipped of each choice they offer.

An expression is read into a tree: ("or", [...]), ("and", [...]) or a leaf,
a licence with or without its exception ("MIT", "GPL-3.0-only WITH
Qt-GPL-exception-1.0"). AND binds tighter than OR; operators are written all
in capitals or all in small letters.
"""
import re

# Qt's own files offer it beside free licences; it is never the one taken.
COMMERCIAL = "LicenseRef-Qt-Commercial"
# Where offered, the LGPL version 3 is taken: Qt's DLLs are shipped so they
# can be replaced, which is what it asks.
PREFERRED = "LGPL-3.0-only"

TOKEN = re.compile(r"\s*(\(|\)|[A-Za-z0-9.+:-]+)")
OPERATORS = {"and", "or", "with"}


class ExpressionError(ValueError):
    pass


def operator_or_word(word):
    """An operator, in small letters, however it was written; or the word."""
    return word.lower() if word in OPERATORS | {o.upper() for o in OPERATORS} else word


def tokens(text):
    found, position = [], 0
    text = text.rstrip()
    while position < len(text):
        match = TOKEN.match(text, position)
        if not match:
            raise ExpressionError(f"cannot read {text[position:]!r} in {text!r}")
        found.append(operator_or_word(match.group(1)))
        position = match.end()
    return found


class Parser:
    def __init__(self, text):
        self.text = text
        self.words = tokens(text)
        self.at = 0

    def peek(self):
        return self.words[self.at] if self.at < len(self.words) else None

    def take(self, expected=None):
        word = self.peek()
        if word is None or (expected and word != expected):
            raise ExpressionError(f"expected {expected or 'more'} in {self.text!r}")
        self.at += 1
        return word

    def expression(self):
        return self.joined("or", self.conjunction)

    def conjunction(self):
        return self.joined("and", self.term)

    def joined(self, operator, part):
        parts = [part()]
        while self.peek() == operator:
            self.take()
            parts.append(part())
        return parts[0] if len(parts) == 1 else (operator, parts)

    def term(self):
        if self.peek() == "(":
            self.take()
            inner = self.expression()
            self.take(")")
            return inner
        licence = self.licence()
        if self.peek() == "with":
            self.take()
            return f"{licence} WITH {self.licence()}"
        return licence

    def licence(self):
        word = self.take()
        if word in OPERATORS or word in ("(", ")"):
            raise ExpressionError(f"a licence expected, {word!r} found in {self.text!r}")
        return word


def parse(text):
    parser = Parser(text)
    tree = parser.expression()
    if parser.peek() is not None:
        raise ExpressionError(f"{parser.peek()!r} left over in {text!r}")
    return tree


def written(tree):
    """The tree as an expression, bracketed where it needs to be."""
    if isinstance(tree, str):
        return tree
    operator, parts = tree
    inner = [f"({written(part)})" if operator == "and" and not isinstance(part, str)
             and part[0] == "or" else written(part) for part in parts]
    return f" {operator.upper()} ".join(inner)


def leaves(tree):
    return [tree] if isinstance(tree, str) else [leaf for part in tree[1] for leaf in leaves(part)]


def choose(tree, choices):
    """The licences that apply once every choice is made: a list of leaves,
    all of which apply. Each choice made is added to choices, the expression
    offered mapped to the one taken."""
    if isinstance(tree, str):
        if tree == COMMERCIAL:
            raise ExpressionError("only Qt's commercial licence is offered")
        return [tree]
    operator, parts = tree
    if operator == "and":
        return [leaf for part in parts for leaf in choose(part, choices)]
    free = [part for part in parts if COMMERCIAL not in leaves(part)]
    if not free:
        raise ExpressionError(f"{written(tree)} offers no licence but Qt's commercial one")
    taken = next((part for part in free if part == PREFERRED), free[0])
    choices[written(tree)] = written(taken)
    return choose(taken, choices)


def licence_ids(leaf):
    """The licence and exception a leaf names, each with a text of its own."""
    return leaf.split(" WITH ")
