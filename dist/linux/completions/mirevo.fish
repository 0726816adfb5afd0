# fish completion for mirevo
set -l commands render animate code bookmarks help
complete -c mirevo -f
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -a render -d 'Render a pattern into a picture'
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -a animate -d "Write a pattern's settings animation"
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -a code -d "Print a pattern's magic code"
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -a bookmarks -d 'List the bookmark library'
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -a help -d 'Print the help of a command'
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -l continue -r -F -d 'Continue a hand-off file'
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version'
complete -c mirevo -n "not __fish_seen_subcommand_from $commands" -s h -l help -d 'Print help'
complete -c mirevo -n "__fish_seen_subcommand_from help" -a "$commands"

complete -c mirevo -n "__fish_seen_subcommand_from render animate code" -l code -x -d 'A magic code, - for standard input'
complete -c mirevo -n "__fish_seen_subcommand_from render animate code" -l bytes -x -d 'The eighteen setting bytes'
complete -c mirevo -n "__fish_seen_subcommand_from render animate code" -l random -x -d 'Randomize from a random state'
complete -c mirevo -n "__fish_seen_subcommand_from render animate code" -l from-image -r -F -d 'The code a picture carries'
# The names mirevo bookmarks lists, after the code and a tab; printf undoes their escapes.
complete -c mirevo -n "__fish_seen_subcommand_from render animate code" -l bookmark -x -a '(mirevo bookmarks 2>/dev/null | string replace -r "^[^\t]*\t" "" | while read -l name; printf "%b\n" $name; end)' -d 'A bookmark of the library'
complete -c mirevo -n "__fish_seen_subcommand_from render animate code" -l randomize -x -d 'Randomize the given pattern from a random state'
complete -c mirevo -n "__fish_seen_subcommand_from render animate code" -l lock -x -d 'Settings Randomize leaves alone'
complete -c mirevo -n "__fish_seen_subcommand_from render animate code" -s q -l quiet -d 'No progress and no notes'
complete -c mirevo -n "__fish_seen_subcommand_from render animate code" -s h -l help -d 'Print help'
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
complete -c mirevo -n "__fish_seen_subcommand_from code" -l link -d 'The pattern link'
complete -c mirevo -n "__fish_seen_subcommand_from bookmarks" -l json -d 'The bookmarks as JSON'
complete -c mirevo -n "__fish_seen_subcommand_from bookmarks" -s h -l help -d 'Print help'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l animation-step -x -d 'The picture at this step of the settings animation'
complete -c mirevo -n "__fish_seen_subcommand_from render" -l animation-steps -x -d "The animation loop's length"
complete -c mirevo -n "__fish_seen_subcommand_from animate" -l size -x -d 'N or WxH'
complete -c mirevo -n "__fish_seen_subcommand_from animate" -l frames -x -d 'Frames to write'
complete -c mirevo -n "__fish_seen_subcommand_from animate" -l fps -x -d 'Frames a second'
complete -c mirevo -n "__fish_seen_subcommand_from animate" -l steps -x -d "The loop's length in steps"
complete -c mirevo -n "__fish_seen_subcommand_from animate" -l format -x -a 'apng webp mp4 webm' -d 'Animation format'
complete -c mirevo -n "__fish_seen_subcommand_from animate" -l quality -x -d 'Quality 0..100 for webp, mp4 and webm'
complete -c mirevo -n "__fish_seen_subcommand_from animate" -l grayscale -d 'Grey for this animation only'
complete -c mirevo -n "__fish_seen_subcommand_from animate" -s o -l output -r -F -d 'File to write'
complete -c mirevo -n "__fish_seen_subcommand_from animate" -l threads -x -d 'Render threads'
