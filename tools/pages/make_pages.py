#!/usr/bin/env python3
"""Writes the reference and start pages under data/pages/: plain pages as .htm, archives as MHTML with CR LF.

Run it after changing a page: python3 tools/pages/make_pages.py"""
import html
import os
import quopri
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'pages')
STYLE = """body { font-family: Tahoma, Verdana, sans-serif; font-size: 10pt; margin: 12px; color: #222; }
h1 { font-size: 14pt; color: #1f4e9a; margin: 0 0 6px 0; }
h2 { font-size: 11pt; color: #1f4e9a; margin: 14px 0 4px 0; }
p.note { color: #555; margin: 2px 0 10px 0; }
table { border-collapse: collapse; width: 100%; }
th { background: #1f4e9a; color: #fff; text-align: left; padding: 3px 6px; }
td { border-bottom: 1px solid #d8dee9; padding: 3px 6px; vertical-align: top; }
tr:nth-child(even) td { background: #f3f6fb; }
"""

def esc(t):
    return html.escape(t, quote=False)

def table(headers, rows):
    out = ['<table>', '<tr>' + ''.join('<th>%s</th>' % esc(h) for h in headers) + '</tr>']
    for r in rows:
        out.append('<tr>' + ''.join('<td>%s</td>' % esc(c) for c in r) + '</tr>')
    out.append('</table>')
    return '\n'.join(out)

def page(title, body, lang='en'):
    return ('<!DOCTYPE html>\n<html lang="%s">\n<head>\n<meta charset="utf-8">\n<title>%s</title>\n'
            '<style>\n%s</style>\n</head>\n<body>\n%s\n</body>\n</html>\n') % (lang, esc(title), STYLE, body)

def write_htm(rel, text):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)

def write_mht(rel, title, text):
    boundary = '----=_NextPart_qel_' + rel.replace('/', '_').replace('.', '_')
    qp = quopri.encodestring(text.encode('utf-8')).decode('ascii')
    name = os.path.basename(rel).replace('.mht', '.htm')
    lines = [
        'From: <Saved by qelDictionary>',
        'Subject: ' + title,
        'Date: Mon, 17 Dec 2012 08:00:00 +0700',
        'MIME-Version: 1.0',
        'Content-Type: multipart/related;',
        '\ttype="text/html";',
        '\tboundary="%s"' % boundary,
        '',
        'This is a multi-part message in MIME format.',
        '',
        '--' + boundary,
        'Content-Type: text/html; charset="utf-8"',
        'Content-Transfer-Encoding: quoted-printable',
        'Content-Location: file:///qeldictionary/' + name,
        '',
    ] + qp.split('\n') + ['', '--' + boundary + '--', '']
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write('\r\n'.join(lines).encode('ascii'))


sections = [
 ('Greetings', [
  ('Good morning.', 'Selamat pagi.'), ('Good afternoon.', 'Selamat siang. / Selamat sore.'),
  ('Good evening.', 'Selamat malam.'), ('Hello, how are you?', 'Halo, apa kabar?'),
  ("I'm fine, thank you.", 'Kabar baik, terima kasih.'), ('And you?', 'Dan Anda?'),
  ('Nice to meet you.', 'Senang bertemu dengan Anda.'), ('See you later.', 'Sampai jumpa lagi.'),
  ('See you tomorrow.', 'Sampai besok.'), ('Goodbye (to someone leaving).', 'Selamat jalan.'),
  ('Goodbye (to someone staying).', 'Selamat tinggal.'), ('Good night, sleep well.', 'Selamat tidur.'),
  ('Welcome!', 'Selamat datang!'), ('Have a nice day.', 'Semoga hari Anda menyenangkan.'),
 ]),
 ('Introductions', [
  ('What is your name?', 'Siapa nama Anda?'), ('My name is Rina.', 'Nama saya Rina.'),
  ('Where are you from?', 'Anda berasal dari mana?'), ('I am from Indonesia.', 'Saya berasal dari Indonesia.'),
  ('How old are you?', 'Berapa umur Anda?'), ('I am twenty years old.', 'Umur saya dua puluh tahun.'),
  ('What do you do?', 'Apa pekerjaan Anda?'), ('I am a student.', 'Saya seorang pelajar.'),
  ('Do you speak English?', 'Apakah Anda bisa berbahasa Inggris?'),
  ('I speak a little English.', 'Saya bisa sedikit berbahasa Inggris.'),
 ]),
 ('Courtesy and help', [
  ('Please.', 'Tolong. / Silakan.'), ('Thank you very much.', 'Terima kasih banyak.'),
  ("You're welcome.", 'Sama-sama.'), ('Excuse me.', 'Permisi.'), ("I'm sorry.", 'Maaf.'),
  ('No problem.', 'Tidak apa-apa.'), ('Can you help me?', 'Bisakah Anda membantu saya?'),
  ("I don't understand.", 'Saya tidak mengerti.'), ('Could you repeat that, please?', 'Bisa diulangi?'),
  ('Please speak more slowly.', 'Tolong bicara lebih pelan.'),
  ('What does this word mean?', 'Apa arti kata ini?'), ('How do you say this in English?', 'Bagaimana mengatakan ini dalam bahasa Inggris?'),
 ]),
 ('Shopping', [
  ('How much is this?', 'Berapa harganya?'), ("It's too expensive.", 'Terlalu mahal.'),
  ('Can you give me a discount?', 'Bisa kurang harganya?'), ('I would like to buy this.', 'Saya mau membeli ini.'),
  ('Do you have a smaller size?', 'Apakah ada ukuran yang lebih kecil?'),
  ('Can I pay by card?', 'Bisa bayar dengan kartu?'), ('I am just looking.', 'Saya hanya melihat-lihat.'),
  ('Where is the market?', 'Di mana pasarnya?'),
 ]),
 ('Directions and travel', [
  ('Where is the toilet?', 'Di mana toiletnya?'), ('Turn left.', 'Belok kiri.'), ('Turn right.', 'Belok kanan.'),
  ('Go straight ahead.', 'Jalan terus.'), ('Is it far from here?', 'Apakah jauh dari sini?'),
  ("It's near the station.", 'Dekat stasiun.'), ('I am lost.', 'Saya tersesat.'),
  ('Please take me to this address.', 'Tolong antar saya ke alamat ini.'),
  ('What time does the train leave?', 'Jam berapa keretanya berangkat?'),
  ('One ticket to Bandung, please.', 'Satu tiket ke Bandung.'), ('Have a good trip!', 'Selamat jalan, semoga perjalanan Anda lancar!'),
 ]),
 ('Eating and drinking', [
  ("I'm hungry.", 'Saya lapar.'), ("I'm thirsty.", 'Saya haus.'), ('The menu, please.', 'Minta menunya.'),
  ('I would like fried rice.', 'Saya mau nasi goreng.'), ('Not too spicy, please.', 'Jangan terlalu pedas.'),
  ('This food is delicious.', 'Makanan ini enak sekali.'), ('A glass of water, please.', 'Minta segelas air putih.'),
  ('The bill, please.', 'Minta bonnya.'), ('Enjoy your meal.', 'Selamat makan.'),
 ]),
 ('Time and weather', [
  ('What time is it?', 'Jam berapa sekarang?'), ("It's seven o'clock.", 'Sekarang jam tujuh.'),
  ('Today / tomorrow / yesterday', 'Hari ini / besok / kemarin'), ('See you next week.', 'Sampai minggu depan.'),
  ("It's raining.", 'Sedang hujan.'), ("It's very hot today.", 'Hari ini panas sekali.'),
  ('The weather is good today.', 'Cuacanya bagus hari ini.'),
 ]),
 ('Emergencies', [
  ('Help!', 'Tolong!'), ('Call the police!', 'Panggil polisi!'), ('Call a doctor!', 'Panggil dokter!'),
  ('I need a doctor.', 'Saya perlu dokter.'), ('I am sick.', 'Saya sakit.'), ('Where is the hospital?', 'Di mana rumah sakit?'),
  ('I lost my passport.', 'Paspor saya hilang.'), ('Be careful!', 'Hati-hati!'),
 ]),
]
body = ['<h1>Everyday Phrases &mdash; Ungkapan Sehari-hari</h1>',
        '<p class="note">Common English phrases with their Indonesian equivalents. Type a word in the find box to jump to it.</p>']
for name, rows in sections:
    body.append('<h2>%s</h2>' % esc(name))
    body.append(table(['English', 'Bahasa Indonesia'], rows))
write_mht('phrase/phprs.mht', 'Everyday Phrases', page('Everyday Phrases', '\n'.join(body)))

# Indonesian definitions glossary
gloss = [
 ('abadi', 'a', 'kekal; tidak berkesudahan; ada terus-menerus'),
 ('abdi', 'n', 'orang bawahan; pelayan; hamba'),
 ('acara', 'n', 'hal yang akan dibicarakan atau dilakukan; agenda; pertunjukan'),
 ('adil', 'a', 'sama berat; tidak berat sebelah; berpihak kepada yang benar'),
 ('akrab', 'a', 'dekat dan erat (tentang persahabatan); karib'),
 ('aman', 'a', 'bebas dari bahaya atau gangguan; tenteram'),
 ('bahagia', 'a', 'keadaan atau perasaan senang dan tenteram, bebas dari segala yang menyusahkan'),
 ('bakat', 'n', 'dasar kepandaian, sifat, dan pembawaan yang dibawa sejak lahir'),
 ('banjir', 'n', 'berair banyak dan deras; air yang meluap karena hujan lebat'),
 ('belajar', 'v', 'berusaha memperoleh kepandaian atau ilmu; berlatih'),
 ('bijaksana', 'a', 'selalu menggunakan akal budinya; arif; tajam pikiran'),
 ('budaya', 'n', 'pikiran; akal budi; adat istiadat; sesuatu yang sudah menjadi kebiasaan'),
 ('cerdas', 'a', 'sempurna perkembangan akal budinya untuk berpikir dan mengerti; pandai'),
 ('cita-cita', 'n', 'keinginan atau kehendak yang selalu ada di dalam pikiran'),
 ('damai', 'a', 'tidak ada perang; tidak ada kerusuhan; aman; tenteram'),
 ('daerah', 'n', 'lingkungan pemerintahan; wilayah; tempat sekeliling atau yang termasuk dalam lingkungan suatu kota'),
 ('dermawan', 'n', 'pemurah hati; orang yang suka berderma'),
 ('ekonomi', 'n', 'ilmu mengenai asas-asas produksi, distribusi, dan pemakaian barang serta kekayaan'),
 ('gembira', 'a', 'suka; bangga; bahagia; bersuka hati'),
 ('gotong royong', 'n', 'bekerja bersama-sama untuk mencapai suatu hasil yang didambakan'),
 ('hemat', 'a', 'berhati-hati dalam membelanjakan uang; tidak boros; cermat'),
 ('hormat', 'a', 'menghargai; takzim; khidmat; sopan'),
 ('indah', 'a', 'keadaan enak dipandang; cantik; elok; bagus benar'),
 ('jujur', 'a', 'lurus hati; tidak berbohong; tidak curang; tulus; ikhlas'),
 ('kamus', 'n', 'buku acuan yang memuat kata dan ungkapan, disusun menurut abjad, beserta keterangan tentang makna dan pemakaiannya'),
 ('kata', 'n', 'unsur bahasa yang diucapkan atau dituliskan yang merupakan perwujudan kesatuan perasaan dan pikiran'),
 ('kerja', 'n', 'kegiatan melakukan sesuatu; yang dilakukan untuk mencari nafkah; mata pencaharian'),
 ('lestari', 'a', 'tetap seperti keadaannya semula; tidak berubah; kekal'),
 ('makna', 'n', 'arti; maksud pembicara atau penulis; pengertian yang diberikan kepada suatu bentuk kebahasaan'),
 ('musyawarah', 'n', 'pembahasan bersama dengan maksud mencapai keputusan atas penyelesaian masalah; perundingan'),
 ('nasihat', 'n', 'ajaran atau pelajaran baik; anjuran, petunjuk, peringatan, teguran yang baik'),
 ('ombak', 'n', 'gerakan air laut yang turun naik atau bergulung-gulung; gelombang'),
 ('pantun', 'n', 'bentuk puisi Indonesia, tiap bait biasanya terdiri atas empat baris yang bersajak ab-ab'),
 ('peribahasa', 'n', 'kelompok kata atau kalimat yang tetap susunannya, biasanya mengiaskan maksud tertentu'),
 ('rajin', 'a', 'suka bekerja; giat; sungguh-sungguh bekerja'),
 ('rendah hati', 'a', 'hati yang tidak sombong atau tidak angkuh'),
 ('sabar', 'a', 'tahan menghadapi cobaan; tidak lekas marah; tenang'),
 ('sejahtera', 'a', 'aman sentosa dan makmur; selamat, terlepas dari segala macam gangguan'),
 ('semangat', 'n', 'kemauan; gairah untuk bekerja, berjuang, dan sebagainya'),
 ('tanggung jawab', 'n', 'keadaan wajib menanggung segala sesuatunya'),
 ('teliti', 'a', 'cermat; saksama; hati-hati'),
 ('ulet', 'a', 'tidak mudah putus asa; kuat dan tangguh dalam berusaha'),
 ('warisan', 'n', 'sesuatu yang diwariskan, seperti harta, nama baik; harta pusaka'),
 ('wawasan', 'n', 'hasil mewawas; tinjauan; pandangan; konsepsi cara pandang'),
 ('yakin', 'a', 'percaya (tahu, mengerti) sungguh-sungguh; pasti; tentu'),
 ('zaman', 'n', 'jangka waktu yang panjang atau pendek yang menandai sesuatu; masa'),
]
kelas = {'n': 'n (nomina)', 'v': 'v (verba)', 'a': 'a (adjektiva)'}
body = ['<h1>Kamus Definisi Bahasa Indonesia</h1>',
        '<p class="note">Daftar kata bahasa Indonesia beserta kelas kata dan definisinya. Singkatan kelas kata: n nomina (kata benda), v verba (kata kerja), a adjektiva (kata sifat).</p>',
        table(['Kata', 'Kelas', 'Definisi'], [(w, kelas[k], d) for w, k, d in gloss])]
write_htm('phrase/diction2.htm', page('Kamus Definisi', '\n'.join(body), 'id'))

baku = [
 ('aktif', 'aktip'), ('analisis', 'analisa'), ('apotek', 'apotik'), ('atlet', 'atlit'), ('azan', 'adzan'),
 ('batin', 'bathin'), ('cabai', 'cabe'), ('cendekiawan', 'cendikiawan'), ('cokelat', 'coklat'),
 ('daftar', 'daptar'), ('detail', 'detil'), ('ekstrem', 'ekstrim'), ('embus', 'hembus'),
 ('februari', 'pebruari'), ('foto', 'photo'), ('frekuensi', 'frekwensi'), ('hakikat', 'hakekat'),
 ('hierarki', 'hirarki'), ('ijazah', 'ijasah'), ('imbau', 'himbau'), ('izin', 'ijin'), ('jadwal', 'jadual'),
 ('jenazah', 'jenasah'), ('karier', 'karir'), ('kategori', 'katagori'), ('khotbah', 'kotbah'),
 ('kualitas', 'kwalitas'), ('kuitansi', 'kwitansi'), ('lembap', 'lembab'), ('maaf', "ma'af"),
 ('manajemen', 'managemen'), ('mazhab', 'mahzab'), ('metode', 'metoda'), ('nasihat', 'nasehat'),
 ('objek', 'obyek'), ('olahraga', 'olah raga'), ('paham', 'faham'),
 ('praktik', 'praktek'), ('provinsi', 'propinsi'), ('rezeki', 'rejeki'), ('risiko', 'resiko'),
 ('saksama', 'seksama'), ('sekretaris', 'sekertaris'), ('silakan', 'silahkan'), ('sistem', 'sistim'),
 ('subjek', 'subyek'), ('teknik', 'tehnik'), ('telanjur', 'terlanjur'), ('teoretis', 'teoritis'),
 ('ubah', 'rubah'), ('utang', 'hutang'), ('wali kota', 'walikota'), ('zaman', 'jaman'),
]
body = ['<h1>Kata Baku dan Tidak Baku</h1>',
        '<p class="note">Bentuk kata baku menurut kaidah ejaan bahasa Indonesia, di samping bentuk tidak baku yang sering dipakai dalam tulisan sehari-hari. Gunakan bentuk baku dalam surat resmi, karya ilmiah, dan dokumen kantor.</p>',
        table(['Kata Baku', 'Kata Tidak Baku'], baku),
        '<h2>Contoh kalimat</h2>',
        '<p>Baku: Silakan isi daftar hadir sebelum rapat dimulai. &mdash; Tidak baku: Silahkan isi daptar hadir sebelum rapat dimulai.</p>',
        '<p>Baku: Risiko pekerjaan itu sudah dianalisis dengan saksama. &mdash; Tidak baku: Resiko pekerjaan itu sudah dianalisa dengan seksama.</p>']
write_htm('docv/bakusys.htm', page('Kata Baku', '\n'.join(body), 'id'))

verbs = [
 ('arise','arose','arisen','muncul, timbul'),('awake','awoke','awoken','bangun'),('be','was / were','been','adalah, ada'),
 ('bear','bore','borne','menanggung; melahirkan'),('beat','beat','beaten','memukul; mengalahkan'),('become','became','become','menjadi'),
 ('begin','began','begun','mulai'),('bend','bent','bent','membengkokkan'),('bet','bet','bet','bertaruh'),('bind','bound','bound','mengikat'),
 ('bite','bit','bitten','menggigit'),('bleed','bled','bled','berdarah'),('blow','blew','blown','meniup'),('break','broke','broken','memecahkan'),
 ('bring','brought','brought','membawa'),('build','built','built','membangun'),('burn','burnt / burned','burnt / burned','membakar'),
 ('buy','bought','bought','membeli'),('catch','caught','caught','menangkap'),('choose','chose','chosen','memilih'),('come','came','come','datang'),
 ('cost','cost','cost','berharga'),('cut','cut','cut','memotong'),('deal','dealt','dealt','berurusan'),('dig','dug','dug','menggali'),
 ('do','did','done','melakukan'),('draw','drew','drawn','menggambar'),('dream','dreamt / dreamed','dreamt / dreamed','bermimpi'),
 ('drink','drank','drunk','minum'),('drive','drove','driven','mengemudi'),('eat','ate','eaten','makan'),('fall','fell','fallen','jatuh'),
 ('feed','fed','fed','memberi makan'),('feel','felt','felt','merasa'),('fight','fought','fought','berkelahi'),('find','found','found','menemukan'),
 ('fly','flew','flown','terbang'),('forget','forgot','forgotten','lupa'),('forgive','forgave','forgiven','memaafkan'),('freeze','froze','frozen','membeku'),
 ('get','got','got / gotten','mendapat'),('give','gave','given','memberi'),('go','went','gone','pergi'),('grow','grew','grown','tumbuh'),
 ('hang','hung','hung','menggantung'),('have','had','had','mempunyai'),('hear','heard','heard','mendengar'),('hide','hid','hidden','bersembunyi'),
 ('hit','hit','hit','memukul'),('hold','held','held','memegang'),('hurt','hurt','hurt','menyakiti'),('keep','kept','kept','menyimpan'),
 ('know','knew','known','mengetahui'),('lay','laid','laid','meletakkan'),('lead','led','led','memimpin'),('learn','learnt / learned','learnt / learned','belajar'),
 ('leave','left','left','meninggalkan'),('lend','lent','lent','meminjamkan'),('let','let','let','membiarkan'),('lie','lay','lain','berbaring'),
 ('lose','lost','lost','kehilangan'),('make','made','made','membuat'),('mean','meant','meant','berarti'),('meet','met','met','bertemu'),
 ('pay','paid','paid','membayar'),('put','put','put','menaruh'),('read','read','read','membaca'),('ride','rode','ridden','mengendarai'),
 ('ring','rang','rung','berdering'),('rise','rose','risen','naik, terbit'),('run','ran','run','berlari'),('say','said','said','berkata'),
 ('see','saw','seen','melihat'),('sell','sold','sold','menjual'),('send','sent','sent','mengirim'),('set','set','set','menetapkan'),
 ('shake','shook','shaken','menggoyang'),('shine','shone','shone','bersinar'),('shoot','shot','shot','menembak'),('show','showed','shown','menunjukkan'),
 ('shut','shut','shut','menutup'),('sing','sang','sung','bernyanyi'),('sink','sank','sunk','tenggelam'),('sit','sat','sat','duduk'),
 ('sleep','slept','slept','tidur'),('speak','spoke','spoken','berbicara'),('spend','spent','spent','menghabiskan'),('stand','stood','stood','berdiri'),
 ('steal','stole','stolen','mencuri'),('swim','swam','swum','berenang'),('take','took','taken','mengambil'),('teach','taught','taught','mengajar'),
 ('tear','tore','torn','merobek'),('tell','told','told','memberi tahu'),('think','thought','thought','berpikir'),('throw','threw','thrown','melempar'),
 ('understand','understood','understood','mengerti'),('wake','woke','woken','bangun'),('wear','wore','worn','memakai'),('win','won','won','menang'),
 ('write','wrote','written','menulis'),
]
body = ['<h1>Irregular Verbs &mdash; Kata Kerja Tak Beraturan</h1>',
        '<p class="note">Irregular verbs do not take -ed in the past tense. Learn the three forms together: base form (infinitive), simple past (past tense) and past participle, with the Indonesian meaning.</p>',
        table(['Base Form', 'Simple Past', 'Past Participle', 'Arti'], verbs)]
write_htm('docv/irrVerb.htm', page('Irregular Verbs', '\n'.join(body)))

eng = [
 ('a.m.','ante meridiem','before noon'),('AD','Anno Domini','in the year of the Lord'),('ASAP','as soon as possible','secepatnya'),
 ('ATM','automated teller machine','anjungan tunai mandiri'),('BBC','British Broadcasting Corporation','British public broadcaster'),
 ('BC','before Christ','sebelum Masehi'),('CEO','chief executive officer','direktur utama'),('CV','curriculum vitae','daftar riwayat hidup'),
 ('DIY','do it yourself','kerjakan sendiri'),('DNA','deoxyribonucleic acid','asam deoksiribonukleat'),('Dr.','doctor','dokter; doktor'),
 ('e.g.','exempli gratia','for example; misalnya'),('ETA','estimated time of arrival','perkiraan waktu tiba'),('etc.','et cetera','and so on; dan lain-lain'),
 ('FAQ','frequently asked questions','pertanyaan yang sering diajukan'),('FBI','Federal Bureau of Investigation','United States police agency'),
 ('GDP','gross domestic product','produk domestik bruto'),('GPS','Global Positioning System','sistem penentuan posisi global'),
 ('i.e.','id est','that is; yaitu'),('ID','identification','tanda pengenal'),('IMF','International Monetary Fund','Dana Moneter Internasional'),
 ('IQ','intelligence quotient','tingkat kecerdasan'),('Jr.','junior','the younger'),('km','kilometre','kilometer'),
 ('laser','light amplification by stimulated emission of radiation','penguat cahaya'),('Ltd.','limited','perseroan terbatas'),
 ('Mr.','mister','Tuan'),('Mrs.','mistress (married woman)','Nyonya'),('Ms.','title for a woman','Nona / Ibu'),('NASA','National Aeronautics and Space Administration','badan antariksa Amerika'),
 ('NATO','North Atlantic Treaty Organization','Pakta Pertahanan Atlantik Utara'),('No.','number (numero)','nomor'),('p.m.','post meridiem','after noon'),
 ('P.S.','postscript','catatan tambahan'),('PIN','personal identification number','nomor identifikasi pribadi'),('radar','radio detection and ranging','pendeteksi radio'),
 ('RSVP','répondez s\'il vous plaît','please reply; mohon balasan'),('scuba','self-contained underwater breathing apparatus','alat selam'),
 ('St.','street; saint','jalan; santo'),('TV','television','televisi'),('UFO','unidentified flying object','benda terbang tak dikenal'),
 ('UK','United Kingdom','Britania Raya'),('UN','United Nations','Perserikatan Bangsa-Bangsa'),('UNESCO','United Nations Educational, Scientific and Cultural Organization','badan PBB untuk pendidikan dan kebudayaan'),
 ('USA','United States of America','Amerika Serikat'),('VIP','very important person','tamu penting'),('vs.','versus','melawan'),('WHO','World Health Organization','Organisasi Kesehatan Dunia'),
 ('WWW','World Wide Web','jaringan web sedunia'),
]
body = ['<h1>English Abbreviations and Acronyms</h1>',
        '<p class="note">Short forms used in everyday English, with their full forms and meaning.</p>',
        table(['Abbreviation', 'Stands for', 'Meaning / Arti'], eng)]
write_mht('adv-sink/eng-abv.mht', 'English Abbreviations', page('English Abbreviations', '\n'.join(body)))

ind = [
 ('ABRI','Angkatan Bersenjata Republik Indonesia'),('APBN','Anggaran Pendapatan dan Belanja Negara'),('a.n.','atas nama'),
 ('Bappenas','Badan Perencanaan Pembangunan Nasional'),('BBM','bahan bakar minyak'),('BI','Bank Indonesia'),('BUMN','Badan Usaha Milik Negara'),
 ('cs.','cum suis (dan kawan-kawan)'),('dll.','dan lain-lain'),('dkk.','dan kawan-kawan'),('dsb.','dan sebagainya'),('dst.','dan seterusnya'),
 ('DPR','Dewan Perwakilan Rakyat'),('DPRD','Dewan Perwakilan Rakyat Daerah'),('hlm.','halaman'),('Jabar','Jawa Barat'),('Jateng','Jawa Tengah'),
 ('Jatim','Jawa Timur'),('KTP','kartu tanda penduduk'),('KUHP','Kitab Undang-Undang Hukum Pidana'),('Menkes','Menteri Kesehatan'),
 ('MPR','Majelis Permusyawaratan Rakyat'),('No.','nomor'),('NKRI','Negara Kesatuan Republik Indonesia'),('Ormas','organisasi kemasyarakatan'),
 ('PBB','Perserikatan Bangsa-Bangsa'),('PLN','Perusahaan Listrik Negara'),('PNS','pegawai negeri sipil'),('Polri','Kepolisian Negara Republik Indonesia'),
 ('PT','perseroan terbatas'),('Puskesmas','pusat kesehatan masyarakat'),('RI','Republik Indonesia'),('RS','rumah sakit'),('RSUD','rumah sakit umum daerah'),
 ('RT','rukun tetangga'),('RW','rukun warga'),('SD','sekolah dasar'),('SIM','surat izin mengemudi'),('SMA','sekolah menengah atas'),
 ('SMP','sekolah menengah pertama'),('s.d.','sampai dengan'),('sda.','sama dengan atas'),('Sdr.','Saudara'),('tsb.','tersebut'),('tgl.','tanggal'),
 ('TNI','Tentara Nasional Indonesia'),('u.p.','untuk perhatian'),('UUD','Undang-Undang Dasar'),('yth.','yang terhormat'),('WNI','warga negara Indonesia'),
]
body = ['<h1>Singkatan dan Akronim</h1>',
        '<p class="note">Singkatan dan akronim yang umum dipakai dalam bahasa Indonesia, beserta kepanjangannya.</p>',
        table(['Singkatan', 'Kepanjangan'], ind)]
write_mht('adv-sink/ind-singkt.mht', 'Singkatan dan Akronim', page('Singkatan dan Akronim', '\n'.join(body), 'id'))

conv = [
 ('A','Hey, what\'s up?','Hei, ada apa? / Apa kabar?'),('B','Not much. Just chilling at home.','Tidak ada apa-apa. Cuma santai di rumah.'),
 ('A','Wanna hang out later?','Mau jalan-jalan nanti?'),('B','Sure, I\'m down. Where to?','Boleh, aku ikut. Ke mana?'),
 ('A','There\'s a new cafe downtown. It\'s pretty cool.','Ada kafe baru di pusat kota. Keren banget.'),
 ('B','Sounds awesome. What time?','Kedengarannya asyik. Jam berapa?'),('A','Around seven. I\'ll pick you up.','Sekitar jam tujuh. Aku jemput kamu.'),
 ('B','Cool. By the way, did you ace the test?','Oke. Ngomong-ngomong, ujianmu lancar?'),
 ('A','Nah, I totally blew it. I didn\'t hit the books.','Nggak, aku gagal total. Aku nggak belajar.'),
 ('B','Bummer. Don\'t sweat it, you\'ll nail the next one.','Sayang sekali. Jangan khawatir, ujian berikutnya pasti berhasil.'),
 ('A','Thanks, dude. You\'re the best.','Makasih, bro. Kamu memang paling baik.'),('B','No biggie. See ya!','Bukan masalah. Sampai ketemu!'),
]
words = [
 ('What\'s up?','How are you? / What is happening?','Apa kabar?'),('chill / chilling','relax','bersantai'),('hang out','spend time together','jalan bareng, nongkrong'),
 ('I\'m down','I agree to join','aku ikut'),('cool','good, fine, fashionable','keren; oke'),('awesome','very good','hebat, asyik'),
 ('ace','do very well (in a test)','berhasil dengan sangat baik'),('blow it','fail','gagal'),('hit the books','study hard','belajar keras'),
 ('bummer','a disappointing thing','sayang sekali; menyebalkan'),('don\'t sweat it','don\'t worry','jangan khawatir'),('nail it','do it perfectly','berhasil sempurna'),
 ('dude / bro','friend (informal)','kawan, bro'),('no biggie','no big deal','bukan masalah'),('gonna','going to','akan'),('wanna','want to','mau'),
 ('kinda','kind of','agak'),('y\'all','you all','kalian semua'),('broke','having no money','bokek'),('hangry','angry because hungry','marah karena lapar'),
]
body = ['<h1>Slang Conversation</h1>',
        '<p class="note">An everyday conversation between two friends in informal English, with an Indonesian translation, followed by the slang words it uses.</p>',
        table(['Speaker', 'English', 'Bahasa Indonesia'], conv),
        '<h2>Slang words in the conversation</h2>',
        table(['Slang', 'Meaning', 'Arti'], words)]
write_mht('adv-sink/conv-slang.mht', 'Slang Conversation', page('Slang Conversation', '\n'.join(body)))

abv = [
 ('AFAIK','as far as I know','sejauh yang saya tahu'),('AFK','away from keyboard','sedang tidak di depan komputer'),('ASAP','as soon as possible','secepatnya'),
 ('BFF','best friends forever','sahabat selamanya'),('BRB','be right back','segera kembali'),('BTW','by the way','ngomong-ngomong'),
 ('CU','see you','sampai jumpa'),('DM','direct message','pesan pribadi'),('FYI','for your information','sebagai informasi'),
 ('GG','good game','permainan yang bagus'),('GTG / G2G','got to go','harus pergi'),('IDK','I don\'t know','saya tidak tahu'),
 ('IKR','I know, right?','iya kan?'),('ILY','I love you','aku sayang kamu'),('IMO / IMHO','in my (humble) opinion','menurut saya'),
 ('IRL','in real life','di dunia nyata'),('JK','just kidding','bercanda'),('LMK','let me know','kabari saya'),('LOL','laughing out loud','tertawa terbahak-bahak'),
 ('NP','no problem','tidak masalah'),('OMG','oh my God','ya ampun'),('OMW','on my way','sedang di jalan'),('PLS / PLZ','please','tolong'),
 ('ROFL','rolling on the floor laughing','tertawa sampai berguling'),('SMH','shaking my head','geleng-geleng kepala'),('TBH','to be honest','sejujurnya'),
 ('TGIF','thank God it\'s Friday','syukurlah sudah hari Jumat'),('THX / TY','thanks / thank you','terima kasih'),('TTYL','talk to you later','nanti kita bicara lagi'),
 ('U','you','kamu'),('W/','with','dengan'),('WYD','what (are) you doing?','sedang apa?'),('XOXO','hugs and kisses','peluk cium'),('YOLO','you only live once','hidup hanya sekali'),
]
body = ['<h1>Slang Abbreviations</h1>',
        '<p class="note">Short forms used in chat, text messages and social media.</p>',
        table(['Abbreviation', 'Meaning', 'Arti'], abv)]
write_mht('adv-sink/adv-slang.mht', 'Slang Abbreviations', page('Slang Abbreviations', '\n'.join(body)))

body = ['<h1>Wikipedia Search</h1>',
        '<p>Search the free online encyclopedia from here. Type a word or a topic in the box above and click Search.</p>',
        '<p>The language links below the panel choose the encyclopedia: <b>english</b> searches the English Wikipedia, <b>Indonesia</b> searches Wikipedia bahasa Indonesia. The info panel shows the language in use.</p>',
        '<h2>Tips</h2>',
        '<p>Use a single topic such as a person, a place or a thing: &ldquo;Borobudur&rdquo;, &ldquo;photosynthesis&rdquo;, &ldquo;Jakarta&rdquo;.</p>',
        '<p>Use the arrows to go back and forward, the circular arrows to reload and the red square to stop loading. The house button brings you back to this page.</p>',
        '<p class="note">Searching needs an internet connection; the info panel shows the internet status.</p>']
write_mht('res/wikipedia.mht', 'Wikipedia Search', page('Wikipedia Search', '\n'.join(body)))

body = ['<h1>Online Translator</h1>',
        '<p>Translate whole sentences and texts with an online translator. Click the <b>Translator</b> button above and pick a site from the menu.</p>',
        '<p>The sites above the separator translate between many languages; the sites marked with an asterisk (*) are Indonesian translator and dictionary sites.</p>',
        '<h2>How to use</h2>',
        '<p>1. Choose a translator site. 2. Type or paste your text into the site. 3. Choose the languages, for example English to Indonesian. 4. Read the translation.</p>',
        '<p>Use the arrows to go back and forward, the circular arrows to reload and the red square to stop loading.</p>',
        '<p class="note">Online translators need an internet connection. For single words without a connection use the Basic Translator.</p>']
write_mht('res/onlinetrans.mht', 'Online Translator', page('Online Translator', '\n'.join(body)))
