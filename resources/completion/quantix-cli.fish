# fish completion for quantix-cli: options, category names and unit symbols of the folder in
# use, which quantix-cli itself lists (--complete).

function __quantix_cli_list
    set -l tokens (commandline -opc)
    set -l where
    for i in (seq 2 (count $tokens))
        switch $tokens[$i]
            case -d --dir --package
                set -l next (math $i + 1)
                if test $next -le (count $tokens)
                    set where $where $tokens[$i] $tokens[$next]
                end
        end
    end
    quantix-cli $where --complete $argv[1] 2>/dev/null
end

complete -c quantix-cli -f
complete -c quantix-cli -s c -l category -x -a '(__quantix_cli_list categories)' -d 'Look for the units in this category only'
complete -c quantix-cli -s p -l precision -x -a '2 3 4 5 6 7 8 9 10' -d 'Significant digits'
complete -c quantix-cli -s e -l exponent -d 'Exponent form'
complete -c quantix-cli -l names -d 'Label units with their names'
complete -c quantix-cli -l define -x -a '(__quantix_cli_list units)' -d 'Tell what a unit is; for a currency, the date and source of its rate'
complete -c quantix-cli -l update-rates -d 'Update the currency rates with the window program'
complete -c quantix-cli -l list -x -a '(__quantix_cli_list categories)' -d 'List the categories, or the units of a category'
complete -c quantix-cli -s d -l dir -x -a '(__fish_complete_directories)' -d 'Read the packages in this folder'
complete -c quantix-cli -l package -x -a '(__quantix_cli_list packages)' -d 'Use this package instead of the one in use'
complete -c quantix-cli -s h -l help -d 'Show the help'
complete -c quantix-cli -s V -l version -d 'Show the version'
complete -c quantix-cli -n 'not string match -q -- "-*" (commandline -ct)' -a '(__quantix_cli_list units)'
