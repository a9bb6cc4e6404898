# Bash completion for orrel: the options; a directory after -KV; a file after an option that
# takes one and for the capture file (none when a question such as --course is on the line, and
# nothing for the sectors a question takes); and, for the trader's name, the names of the game's
# traders when -KV names the game on the line, or else when the current directory holds it
# (asked of orrel itself, by --traders --quiet).
# Installed as share/bash-completion/completions/orrel, which bash-completion loads on first use;
# or source it from ~/.bashrc.

# The long options, as orrel's help lists them; "=FILE" marks one that takes a file.
_orrel_long_options=(--json=FILE --map=FILE --changes=FILE --quiet --traders --course
  --ports-near --frontier-near --pairs-near --buys --sells --within --help --version)
# The questions, each with the number of sectors it takes; a question writes no capture file.
declare -gA _orrel_question_sectors=([--course]=2 [--ports-near]=1 [--frontier-near]=1
  [--pairs-near]=1)
# The options that narrow a question, each with the values it may take (none offered for a
# number of hops).
declare -gA _orrel_question_values=([--buys]="1 2 3" [--sells]="1 2 3" [--within]="")

# The number of sectors the question $1 takes, in _orrel_asked; 0 for any other word, an empty
# one included (an associative array may not be asked for an empty key).
_orrel_sectors_of() {
  _orrel_asked=0
  if [[ -n $1 ]]; then
    _orrel_asked=${_orrel_question_sectors[$1]:-0}
  fi
}

# Whether $1 is a long option that takes the next argument as a file.
_orrel_takes_file() {
  local option
  for option in "${_orrel_long_options[@]}"; do
    [[ $option == *=FILE && ${option%=FILE} == "$1" ]] && return 0
  done
  return 1
}

# A word of the line as a path: without the quotes around it, ~ as the home directory.
_orrel_path() {
  local word=$1
  word=${word#[\"\']}
  word=${word%[\"\']}
  [[ $word == "~" || $word == "~/"* ]] && word=$HOME${word:1}
  printf '%s' "$word"
}

_orrel_files() {
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

# Whether the current directory holds a game: its KVDATA.DAT, the name in any case, as orrel
# finds it there.
_orrel_game_here() {
  local entry
  for entry in [Kk][Vv][Dd][Aa][Tt][Aa].[Dd][Aa][Tt]; do
    [[ -f $entry ]] && return 0
  done
  return 1
}

# The names of the game's traders that begin with $2 (ASCII letters in any case, as orrel
# matches them), from the game in directory $1 ("" is the current directory). A name is escaped
# for the line, unless the word being completed opened a quote.
_orrel_traders() {
  local directory=$1 cur=$2 quote="" line name
  local program
  program=$(_orrel_path "${COMP_WORDS[0]}")
  case $cur in
    \"* | \'*)
      quote=${cur:0:1}
      cur=${cur:1}
      ;;
  esac
  local -A seen=()
  while IFS= read -r line; do
    line=${line%$'\r'}
    # The list's columns: the name begins in column 12.
    name=${line:11}
    [[ -n $name && ${name,,} == "${cur,,}"* && -z ${seen[$name]:-} ]] || continue
    seen[$name]=1
    if [[ -n $quote ]]; then
      COMPREPLY+=("$name")
    else
      COMPREPLY+=("$(printf '%q' "$name")")
    fi
  done < <("$program" --traders --quiet -KV "$directory" 2>/dev/null)
}

_orrel() {
  local cur=${COMP_WORDS[COMP_CWORD]:-}
  local prev=""
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  if [[ $prev == -[Kk][Vv] ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    return 0
  fi
  if _orrel_takes_file "$prev"; then
    _orrel_files "$cur"
    return 0
  fi
  if [[ -v _orrel_question_values[$prev] ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${_orrel_question_values[$prev]}" -- "$cur")
    return 0
  fi
  # A sector after a question: nothing to offer.
  local back _orrel_asked
  for ((back = 1; back <= 2 && back <= COMP_CWORD; back++)); do
    _orrel_sectors_of "${COMP_WORDS[COMP_CWORD - back]:-}"
    ((back <= _orrel_asked)) && return 0
  done
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "-KV ${_orrel_long_options[*]%=FILE}" -- "$cur")
    return 0
  fi

  # Which argument is being typed (the positional ones before it, skipping the options and what
  # they take), and the game's directory when -KV stands anywhere on the line.
  local i word positional=0 kv=0 directory="" question=0
  for ((i = 1; i < ${#COMP_WORDS[@]}; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $word == -[Kk][Vv] ]]; then
      kv=1
      directory=$(_orrel_path "${COMP_WORDS[i + 1]:-}")
      ((i++))
    elif _orrel_takes_file "$word" || [[ -v _orrel_question_values[$word] ]]; then
      ((i++))
    elif _orrel_sectors_of "$word" && ((_orrel_asked > 0)); then
      question=1
      ((i += _orrel_asked))
    elif [[ $word != -* && -n $word ]] && ((i < COMP_CWORD)); then
      ((positional++))
    fi
  done
  case $positional in
    0)
      if ((kv)); then
        _orrel_traders "$directory" "$cur"
      elif _orrel_game_here; then
        _orrel_traders "" "$cur"
      fi
      ;;
    1) ((question)) || _orrel_files "$cur" ;;
  esac
  return 0
}

complete -F _orrel orrel
