"""Sorts source files into groups that can be compiled as one, and prints each file's group as a CMake list.

Most of a small file's compile time goes into the templates that all files use, so this cuts a clean build to a
fraction. A file never joins one whose private names it mentions, so that files stay free to reuse names.
"""

import re
import sys
from pathlib import Path

MOST_BYTES = 64 * 1024


class Source:
    def __init__(self, path):
        text = re.sub(r'R"\(.*?\)"|"(?:\\.|[^"\\\n])*"|//[^\n]*', '""', Path(path).read_text(), flags=re.DOTALL)
        self.size = len(text)
        self.mentioned = set(re.findall(r"(?<![\w.])(?<!->)[A-Za-z_]\w*", text))
        private = re.findall(r"^namespace \{$.*?^\}(?: \"\")$", text, re.MULTILINE | re.DOTALL)
        private += re.findall(r"^(?:using (?!namespace)|static |constexpr |class \w+ :).*", text, re.MULTILINE)
        self.private = {name for line in "\n".join(private).splitlines() if (name := declared_name(line))}
        self.directives = set(re.findall(r"^using namespace (?!engine;|std::|testing;)(.+);", text, re.MULTILINE))

    def clashes_with(self, other):
        return bool(self.private & other.mentioned or other.private & self.mentioned or self.directives != other.directives)


def declared_name(line):
    """What an unindented line declares."""
    while (plainer := re.sub(r"<[^<>]*>", "", line)) != line:
        line = plainer
    match = re.match(r"(?:struct|class|enum(?: class)?) (\w+)|(?!namespace)\w[^(={\[;]*?(\w+) ?[(={\[;]", line)
    return match and (match[1] or match[2])


def group_numbers(sources):
    groups = []
    for source in sources:
        def has_room(group):
            return sum(member.size for member in group) + source.size <= MOST_BYTES and not any(map(source.clashes_with, group))

        number = next((number for number, group in enumerate(groups) if has_room(group)), len(groups))
        if number == len(groups):
            groups.append([])
        groups[number].append(source)
        yield number


print(*group_numbers(map(Source, sys.argv[1:])), sep=";", end="")
