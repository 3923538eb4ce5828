#!/usr/bin/env python3
"""Writes src/recorddata/localization/countrytable.cpp, the built-in country table (ISO code, English
and French names, the toolkit's country enumerator), from Debian's iso-codes package and the toolkit's
own locale data. Run once after `apt-get install iso-codes`; the output is committed."""

import gettext
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'src', 'recorddata', 'localization', 'countrytable.cpp')
ISO = '/usr/share/iso-codes/json'

CODES = ('AD AE AF AG AI AL AM AN AO AQ AR AS AT AU AW AZ BA BB BD BE BF BG BH BI BJ BM BN BO BR BS BT BV BW '
         'BY BZ CA CD CF CG CH CI CK CL CM CN CO CR CU CV CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ '
         'FK FM FO FR GA GB GD GE GF GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IN IO IQ '
         'IR IS IT JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD MG MH MK '
         'ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK '
         'PL PM PN PR PT PW PY QA RE RO RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SV SY SZ TC TD TF TG '
         'TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG US UY UZ VA VC VE VG VI VN VU WF WS YE YT YU ZA ZM ZW').split()

# Names the program has always shown for these countries, kept as they stand.
TELLING = {
    'GB': ('United Kingdom', 'Royaume-Uni'),
    'US': ('United States', 'Etats-Unis'),
    'BS': ('The Bahamas', 'Bahamas'),
    'FK': ('Falkland Islands (Islas Malvinas)', 'Iles Falkland'),
    'GP': ('Guadeloupe', 'Guadeloupe et Antilles Françaises'),
    'MK': ('Macedonia (Former Yugoslav Republic of)', 'ex-République yougoslave de Macédoine'),
    'AN': ('Netherlands Antilles', 'Antilles néerlandaises'),
    'YU': ('Yugoslavia', 'Yougoslavie'),
}

# Countries the toolkit has no locale for; AN and YU have no enumerator at all.
ENUMERATORS = {
    'AQ': 'Antarctica', 'BV': 'BouvetIsland', 'TF': 'FrenchSouthernTerritories',
    'HM': 'HeardAndMcDonaldIslands', 'GS': 'SouthGeorgiaAndTheSouthSandwichIslands',
}


def qt_enumerators():
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, 'qtcountries')
        flags = subprocess.check_output(['pkg-config', '--cflags', '--libs', 'Qt5Core'], text=True).split()
        subprocess.check_call(['g++', '-fPIC', os.path.join(HERE, 'countrytable', 'qtcountries.cpp'), '-o', exe] + flags)
        lines = subprocess.check_output([exe], text=True).splitlines()
    result = dict(ENUMERATORS)
    for line in lines:
        key, _, code = line.partition('\t')
        if code and code not in result:
            result[code] = key
    return result


def cpp(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main():
    countries = {c['alpha_2']: c for c in json.load(open(os.path.join(ISO, 'iso_3166-1.json')))['3166-1']}
    french = gettext.translation('iso_3166-1', localedir='/usr/share/locale', languages=['fr'])
    enumerators = qt_enumerators()
    rows = []
    for code in CODES:
        if code in TELLING:
            english, francais = TELLING[code]
        else:
            entry = countries[code]
            english = entry.get('common_name', entry['name'])
            francais = french.gettext(english)
            if francais == english and 'common_name' in entry:
                francais = french.gettext(entry['name'])
        enumerator = 'QLocale::' + enumerators[code] if code in enumerators else 'QLocale::AnyCountry'
        rows.append('    {%s, %s, %s, %s},' % (cpp(code), cpp(english), cpp(francais), enumerator))
    with open(OUT, 'w', encoding='utf-8') as out:
        out.write('// Written by tools/gen_country_table.py from the iso-codes package; do not edit.\n')
        out.write('#include "countrytable.h"\n\n')
        out.write('const CountryRow countryTable[] = {\n')
        out.write('\n'.join(rows) + '\n')
        out.write('};\n\n')
        out.write('const int countryTableSize = int(sizeof(countryTable) / sizeof(countryTable[0]));\n')
    subprocess.check_call(['clang-format', '-i', OUT])
    print('%d rows written to %s' % (len(rows), os.path.normpath(OUT)), file=sys.stderr)


if __name__ == '__main__':
    main()
