# fish completion for mirevo
set -l commands render code help
complete -c mirevo -f
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -a render -d 'Render a pattern into a picture'
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -a code -d "Print a pattern's magic code"
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -a help -d 'Print the help of a command'
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -l continue -r -F -d 'Continue a hand-off file'
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version'
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -s h -l help -d 'Print help'
complete -c mirevo -n "__fish_seen_subcommand_from help" -a "$commands"

complete -c mirevo -n "__fish_seen_subcommand_from render code" -l code -x -d 'A magic code, - for standard input'
complete -c mirevo -n "__fish_seen_subcommand_from render code" -l bytes -x -d 'The eighteen setting bytes'
complete -c mirevo -n "__fish_seen_subcommand_from render code" -l random -x -d 'Randomize from a random state'
complete -c mirevo -n "__fish_seen_subcommand_from render code" -l from-image -r -F -d 'The code a picture carries'
complete -c mirevo -n "__fish_seen_subcommand_from render code" -l randomize -x -d 'Randomize the given pattern from a random state'
complete -c mirevo -n "__fish_seen_subcommand_from render code" -l lock -x -d 'Settings Randomize leaves alone'
complete -c mirevo -n "__fish_seen_subcommand_from render code" -s q -l quiet -d 'No progress and no notes'
complete -c mirevo -n "__fish_seen_subcommand_from render code" -s h -l help -d 'Print help'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l size -x -d 'N or WxH, or print lengths such as 20cmx20cm'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l format -x -a 'png jpeg webp tiff' -d 'Picture format'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l quality -x -d 'Quality 0..100 for jpeg and webp'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l dpi -x -d 'Resolution the file states'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l region -x -d 'Only this part: X,Y,W,H'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l grayscale -d 'Grey for this render only'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l raw -d 'Premultiplied RGBA bytes'
complete -c mirevo -n "__fish_seen_subcommand_from render" -s o -l output -r -F -d 'File to write, - for standard output'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l batch -r -F -d 'One picture per line'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l threads -x -d 'Render threads'
complete -c mirevo -n "__fish_seen_subcommand_from code" -l json -d 'All text forms as JSON'
