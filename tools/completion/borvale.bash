# Bash completion for borvale: its options, command words, categories and
# unit names. Categories and units come from `borvale list` itself, so they
# are always those of the installed tool.

# The names of `borvale list`: each category and its aliases, before the
# two spaces that end them on each line, up to the empty line.
_borvale_categories() {
  "$1" list 2>/dev/null | sed -e '/^$/,$d' -e 's/  .*//' | tr -s '(), ' '\n'
}

# The quantities that units of no category measure (frequency…): the first
# word of each line after the empty line, where two spaces follow it.
_borvale_quantities() {
  "$1" list 2>/dev/null | sed -n '/^$/,$p' | awk '/^[a-z-]+  / { print $1 }'
}

# The names of every unit of category $2: the words after the index on each
# unit line of `borvale list <category>`, up to the "=" of its definition.
_borvale_units() {
  "$1" list "$2" 2>/dev/null | sed 's/ *=.*//' | awk '$1 ~ /^[0-9]+$/ { for (i = 2; i <= NF; i++) print $i }'
}

# COMPREPLY: the lines of $2 that begin with $1. Not compgen -W, which would
# expand names such as N*m.
_borvale_reply() {
  local name
  while IFS= read -r name; do
    [[ -n $name && $name == "$1"* ]] && COMPREPLY+=("$name")
  done <<<"$2"
}

_borvale() {
  local tool=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  [[ $prev == --digits || $prev == -d ]] && return  # a number
  local -a operands=()
  local i word ended=0 listed=0
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if ((!ended)) && [[ $word == --digits || $word == -d ]]; then
      ((i++))
    elif ((!ended)) && [[ $word == -- ]]; then
      ended=1
    elif ((!ended)) && [[ $word == --list || $word == -l ]]; then
      listed=1  # the command list by an option's name
    elif ((ended)) || [[ $word != -* || $word == -[0-9.]* ]]; then
      operands+=("$word")
    fi
  done
  ((listed)) && operands=(list "${operands[@]}")
  if ((!ended)) && [[ $cur == -* && $cur != -[0-9.]* ]]; then
    local options="--digits -d --scientific -s --plain -p --units -u --strict --batch -b --list -l --help -h --version --"
    [[ ${operands[0]} == list ]] && options="--markdown"
    _borvale_reply "$cur" "${options// /$'\n'}"
    return
  fi

  local IFS=$'\n' names="" category categories
  categories=$(_borvale_categories "$tool")
  if ((${#operands[@]} == 0)); then
    names="list"$'\n'"dimension"$'\n'"currency"$'\n'"$categories"
  elif [[ ${operands[0]} == dimension ]]; then
    return  # a unit expression
  elif [[ ${operands[0]} == list ]]; then
    ((${#operands[@]} == 1)) && names=$categories$'\n'$(_borvale_quantities "$tool")
  elif grep -qxF -- "${operands[0]}" <<<"$categories"; then
    # <category> <amount> <from> <to>: units after the amount.
    ((${#operands[@]} == 2 || ${#operands[@]} == 3)) && names=$(_borvale_units "$tool" "${operands[0]}")
  elif ((${#operands[@]} <= 2)); then
    # <amount> <from> <to>: the units of every category.
    for category in $("$tool" list 2>/dev/null | awk 'NF == 0 { exit } { print $1 }'); do
      names+=$(_borvale_units "$tool" "$category")$'\n'
    done
  fi
  _borvale_reply "$cur" "$names"
}

complete -F _borvale borvale
