"""What all kinds of source share: jobs, errors, the palette and the indented text form."""

import contextlib
import dataclasses
import re
import shlex
from typing import Callable

PALETTE = {
    "ink": "#22203a", "cream": "#fff4dc", "sand": "#f6c177", "plum": "#3b3560", "plum-light": "#514a82",
    "teal": "#14b8a6", "teal-shade": "#0b7f7a", "orange": "#ff7a3d", "orange-shade": "#c94f24",
    "gold": "#ffcf3f", "gold-shade": "#e09a1a", "gem": "#c77dff", "gem-shade": "#9350d6",
    "steel": "#b9bdd6", "steel-shade": "#7f84a8", "red": "#ef476f", "red-shade": "#b92d52", "white": "#ffffff",
}


class SourceError(Exception):
    """Its arguments are the place, as "file:line", and what is wrong there."""


@dataclasses.dataclass
class Job:
    """make(*inputs) returns the bytes of each output. The inputs are plain data, and all that it depends on."""
    place: str
    outputs: list
    make: Callable
    inputs: tuple


def as_is(content):
    return [content]


def fixed(place, output, content):
    """A job for content that is cheap enough to work out on every build."""
    return Job(place, [output], as_is, (content,))


@contextlib.contextmanager
def blaming(place):
    """Turns a bad value into an error of the line that holds it."""
    try:
        yield
    except KeyError as error:
        raise SourceError(place, f"unknown or missing {error}") from None
    except (ValueError, IndexError, TypeError, AttributeError, ZeroDivisionError) as error:
        raise SourceError(place, str(error)) from None


def rgba(text):
    """Four bytes from a palette name or #rrggbb, with an optional opacity: "ink/0.5"."""
    name, _, opacity = text.partition("/")
    code = PALETTE.get(name, name)
    if not re.fullmatch("#[0-9a-f]{6}", code):
        raise ValueError(f"'{text}' is no colour")
    return (*bytes.fromhex(code[1:]), round(255 * float(opacity or 1)))


def numbers(text):
    return [float(part) for part in text.split(",")]


@dataclasses.dataclass
class Line:
    """kind word word key=value key=value, and the lines that are indented below it."""
    place: str
    kind: str
    words: list
    values: dict
    children: list

    def filled(self, arguments):
        """A copy with each $name, or ${name}, replaced."""
        def fill(text):
            return re.sub(r"\$\{(\w+)\}|\$(\w+)", lambda match: arguments[match[1] or match[2]], text)

        with blaming(self.place):
            words, values = [fill(word) for word in self.words], {k: fill(v) for k, v in self.values.items()}
        return Line(self.place, self.kind, words, values, [child.filled(arguments) for child in self.children])


def read_lines(path):
    top = []
    open_lines = [(-1, top)]
    for number, text in enumerate(path.read_text().splitlines(), 1):
        if not text.strip() or text.lstrip().startswith("#"):
            continue
        line = Line(f"{path}:{number}", "", [], {}, [])
        with blaming(line.place):
            line.kind, *tokens = shlex.split(text)
        for token in tokens:
            if match := re.fullmatch(r"([\w.-]+)=(.*)", token, re.S):
                line.values[match[1]] = match[2]
            else:
                line.words.append(token)
        indent = len(text) - len(text.lstrip())
        while indent <= open_lines[-1][0]:
            open_lines.pop()
        open_lines[-1][1].append(line)
        open_lines.append((indent, line.children))
    return top


def read_folder(folder, pattern):
    """The top-level lines of all the folder's files, with their shared pieces expanded."""
    lines = [line for path in sorted(folder.rglob(pattern)) for line in read_lines(path)]
    pieces = {line.words[0]: line for line in lines if line.kind == "define" and line.words}
    return expand([line for line in lines if line.kind != "define"], pieces)


def expand(lines, pieces, depth=0):
    result = []
    for line in lines:
        if depth > 64:
            raise SourceError(line.place, "a piece contains itself")
        if line.kind == "each":
            with blaming(line.place):
                rounds = [child.filled(Arguments({line.words[0]: value}))
                          for value in line.words[1:] for child in line.children]
            result += expand(rounds, pieces, depth + 1)
        elif line.kind == "timeline":
            # Its tracks begin with the name of a node, which may also be that of a piece.
            result.append(dataclasses.replace(line, children=expand(line.children, {}, depth + 1)))
        elif line.kind in pieces:
            result += expand(instantiate(line, pieces[line.kind]), pieces, depth + 1)
        else:
            # The lines of a timeline start with names of nodes, which are no pieces.
            known = {} if line.kind == "timeline" else pieces
            result.append(dataclasses.replace(line, children=expand(line.children, known, depth + 1)))
    return result


def instantiate(use, piece):
    """The piece's lines. What the use gives beyond the parameters goes to the first of them."""
    arguments = {name: use.values.get(name, default) for name, default in piece.values.items()}
    body = piece.filled(Arguments(arguments)).children
    body[0].words = use.words + body[0].words[len(use.words[:1]):]
    body[0].values.update({key: value for key, value in use.values.items() if key not in arguments})
    if not fill_slot(body, use.children):
        body[0].children += use.children
    return body


def fill_slot(lines, content):
    for index, line in enumerate(lines):
        if line.kind == "slot":
            lines[index:index + 1] = content
            return True
        if fill_slot(line.children, content):
            return True
    return False


class Arguments(dict):
    """Leaves alone the names that an inner "each" will fill."""

    def __missing__(self, name):
        return "${" + name + "}"
