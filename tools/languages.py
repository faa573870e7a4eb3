#!/usr/bin/env python3
"""Writes the packaged language files (assets/packaged/Languages/<code>.txt) from the table
below and prints the MD5 of each, for "Md5Hashes" of Config/LanguageConfig.

Usage: python3 tools/languages.py [--check]   (--check: fail when a file differs from the table)
"""
import hashlib
import pathlib
import sys

CODES = ["en", "de", "es", "tr", "ar", "zh"]

# key: (en, de, es, tr, ar, zh). One line each: the format has no escapes.
TEXTS = {
    # Victory, defeat, rank-up
    "Victory": ("VICTORY", "SIEG", "VICTORIA", "ZAFER", "انتصار", "胜利"),
    "LevelCompleted": ("LEVEL COMPLETED", "LEVEL GESCHAFFT", "NIVEL COMPLETADO", "SEVİYE TAMAMLANDI", "اكتمل المستوى", "关卡完成"),
    "Claim": ("CLAIM", "EINSAMMELN", "RECLAMAR", "AL", "استلم", "领取"),
    "ClaimX2": ("CLAIM x2", "x2 EINSAMMELN", "RECLAMAR x2", "x2 AL", "استلم ×2", "双倍领取"),
    "NoThanks": ("NO THANKS", "NEIN DANKE", "NO, GRACIAS", "HAYIR, TEŞEKKÜRLER", "لا، شكرًا", "不用了"),
    "Continue": ("CONTINUE", "WEITER", "CONTINUAR", "DEVAM", "متابعة", "继续"),
    "Defeat": ("DEFEAT", "NIEDERLAGE", "DERROTA", "YENİLGİ", "هزيمة", "失败"),
    "LevelFailed": ("LEVEL FAILED", "LEVEL VERLOREN", "NIVEL FALLIDO", "SEVİYE BAŞARISIZ", "فشل المستوى", "关卡失败"),
    "Retry": ("RETRY", "NOCHMAL", "REINTENTAR", "TEKRAR DENE", "أعد المحاولة", "重试"),
    "ContinueWithAd": ("WATCH AD TO CONTINUE", "WERBUNG ANSEHEN UND WEITER", "VER ANUNCIO Y CONTINUAR", "REKLAM İZLE VE DEVAM ET", "شاهد إعلانًا للمتابعة", "观看广告继续"),
    "RankUp": ("RANK UP!", "AUFGESTIEGEN!", "¡SUBES DE RANGO!", "RÜTBE ATLADIN!", "ترقية!", "军衔提升！"),
    "NewRank": ("NEW RANK", "NEUER RANG", "NUEVO RANGO", "YENİ RÜTBE", "رتبة جديدة", "新军衔"),
    # Top bar and level map
    "Level": ("LEVEL {0}", "LEVEL {0}", "NIVEL {0}", "SEVİYE {0}", "المستوى {0}", "第 {0} 关"),
    "Play": ("PLAY", "SPIELEN", "JUGAR", "OYNA", "العب", "开始"),
    "Map": ("MAP", "KARTE", "MAPA", "HARİTA", "الخريطة", "地图"),
    # Shop and loot box
    "Shop": ("SHOP", "SHOP", "TIENDA", "MAĞAZA", "المتجر", "商店"),
    "Mortar": ("MORTAR", "MÖRSER", "MORTERO", "HAVAN", "هاون", "迫击炮"),
    "AntiTank": ("ANTI-TANK", "PANZERABWEHR", "ANTITANQUE", "TANKSAVAR", "مضاد للدبابات", "反坦克"),
    "AntiAir": ("ANTI-AIR", "FLUGABWEHR", "ANTIAÉREO", "UÇAKSAVAR", "مضاد للطائرات", "防空"),
    "Selected": ("SELECTED", "AUSGEWÄHLT", "SELECCIONADO", "SEÇİLDİ", "محدد", "已选择"),
    "Buy": ("BUY", "KAUFEN", "COMPRAR", "SATIN AL", "شراء", "购买"),
    "UnlockFree": ("FREE", "GRATIS", "GRATIS", "ÜCRETSİZ", "مجانًا", "免费"),
    "Loot": ("LOOT", "BEUTE", "BOTÍN", "GANİMET", "الغنيمة", "战利品"),
    "LootBoxFull": ("LOOT BOX OPENED!", "BEUTEKISTE GEÖFFNET!", "¡COFRE ABIERTO!", "GANİMET KUTUSU AÇILDI!", "فُتح صندوق الغنيمة!", "宝箱已开启！"),
    # Settings and rate-us
    "Settings": ("SETTINGS", "EINSTELLUNGEN", "AJUSTES", "AYARLAR", "الإعدادات", "设置"),
    "Sound": ("SOUND", "TON", "SONIDO", "SES", "الصوت", "声音"),
    "Vibration": ("VIBRATION", "VIBRATION", "VIBRACIÓN", "TİTREŞİM", "الاهتزاز", "振动"),
    "Restart": ("RESTART", "NEU STARTEN", "REINICIAR", "YENİDEN BAŞLAT", "إعادة البدء", "重新开始"),
    "RateUs": ("RATE US", "BEWERTE UNS", "VALÓRANOS", "BİZİ DEĞERLENDİR", "قيّمنا", "给我们评分"),
    "RateUsQuestion": ("Do you enjoy the game?", "Gefällt dir das Spiel?", "¿Te gusta el juego?", "Oyunu beğendin mi?", "هل تستمتع باللعبة؟", "你喜欢这款游戏吗？"),
    "RateUsThanks": ("Thank you for your rating!", "Danke für deine Bewertung!", "¡Gracias por tu valoración!", "Değerlendirmen için teşekkürler!", "شكرًا على تقييمك!", "感谢你的评分！"),
    # Force-update and no-internet
    "UpdateTitle": ("NEW VERSION", "NEUE VERSION", "NUEVA VERSIÓN", "YENİ SÜRÜM", "إصدار جديد", "新版本"),
    "UpdateMessage": ("A new version is available. Update now to keep playing.", "Eine neue Version ist da. Aktualisiere jetzt, um weiterzuspielen.", "Hay una nueva versión. Actualiza ahora para seguir jugando.", "Yeni bir sürüm var. Oynamaya devam etmek için şimdi güncelle.", "يتوفر إصدار جديد. حدّث الآن لمواصلة اللعب.", "有新版本可用。立即更新以继续游戏。"),
    "Update": ("UPDATE", "AKTUALISIEREN", "ACTUALIZAR", "GÜNCELLE", "تحديث", "更新"),
    "NoInternetTitle": ("NO INTERNET", "KEIN INTERNET", "SIN INTERNET", "İNTERNET YOK", "لا يوجد اتصال بالإنترنت", "无网络连接"),
    "NoInternetMessage": ("Please check your connection and try again.", "Bitte prüfe deine Verbindung und versuche es erneut.", "Comprueba tu conexión e inténtalo de nuevo.", "Lütfen bağlantını kontrol edip tekrar dene.", "يرجى التحقق من اتصالك والمحاولة مرة أخرى.", "请检查网络连接后重试。"),
    "Close": ("CLOSE", "SCHLIESSEN", "CERRAR", "KAPAT", "إغلاق", "关闭"),
    "CloseX": ("X", "X", "X", "X", "X", "X"),
    "Later": ("LATER", "SPÄTER", "MÁS TARDE", "SONRA", "لاحقًا", "稍后"),
    # Ranks and weapons, by item id: the screens upper-case them
    "rank_private": ("PRIVATE", "SCHÜTZE", "SOLDADO", "ER", "جندي", "列兵"),
    "rank_corporal": ("CORPORAL", "OBERGEFREITER", "CABO", "ONBAŞI", "عريف", "下士"),
    "rank_sergeant": ("SERGEANT", "FELDWEBEL", "SARGENTO", "ÇAVUŞ", "رقيب", "中士"),
    "rank_lieutenant": ("LIEUTENANT", "LEUTNANT", "TENIENTE", "TEĞMEN", "ملازم", "中尉"),
    "rank_captain": ("CAPTAIN", "HAUPTMANN", "CAPITÁN", "YÜZBAŞI", "نقيب", "上尉"),
    "rank_major": ("MAJOR", "MAJOR", "COMANDANTE", "BİNBAŞI", "رائد", "少校"),
    "rank_colonel": ("COLONEL", "OBERST", "CORONEL", "ALBAY", "عقيد", "上校"),
    "rank_general": ("GENERAL", "GENERAL", "GENERAL", "GENERAL", "جنرال", "将军"),
    "mortar_field": ("FIELD MORTAR", "FELDMÖRSER", "MORTERO DE CAMPAÑA", "SAHRA HAVANI", "هاون ميداني", "野战迫击炮"),
    "mortar_heavy": ("HEAVY MORTAR", "SCHWERER MÖRSER", "MORTERO PESADO", "AĞIR HAVAN", "هاون ثقيل", "重型迫击炮"),
    "mortar_siege": ("SIEGE MORTAR", "BELAGERUNGSMÖRSER", "MORTERO DE ASEDIO", "KUŞATMA HAVANI", "هاون الحصار", "攻城迫击炮"),
    "mortar_thunder": ("THUNDER MORTAR", "DONNERMÖRSER", "MORTERO TRUENO", "GÖK GÜRÜLTÜSÜ HAVANI", "هاون الرعد", "雷霆迫击炮"),
    "antitank_breaker": ("BREAKER CANNON", "BRECHER-KANONE", "CAÑÓN ROMPEDOR", "KIRICI TOP", "مدفع الكاسر", "破城炮"),
    "antitank_lance": ("LANCE GUN", "LANZENGESCHÜTZ", "CAÑÓN LANZA", "MIZRAK TOPU", "مدفع الرمح", "长矛炮"),
    "antitank_recoilless": ("RECOILLESS RIFLE", "RÜCKSTOSSFREIES GESCHÜTZ", "CAÑÓN SIN RETROCESO", "GERİ TEPMESİZ TÜFEK", "بندقية عديمة الارتداد", "无后坐力炮"),
    "antiair_twin": ("TWIN FLAK", "ZWILLINGSFLAK", "ANTIAÉREO DOBLE", "İKİZ UÇAKSAVAR", "مدفع مضاد مزدوج", "双联装高射炮"),
    "antiair_quad": ("QUAD FLAK", "VIERLINGSFLAK", "ANTIAÉREO CUÁDRUPLE", "DÖRTLÜ UÇAKSAVAR", "مدفع مضاد رباعي", "四联装高射炮"),
    "antiair_storm": ("STORM AUTOCANNON", "STURM-MASCHINENKANONE", "CAÑÓN AUTOMÁTICO TORMENTA", "FIRTINA OTOMATİK TOPU", "مدفع العاصفة الآلي", "风暴机炮"),
    # Tutorial hints
    "HintDragToAim": ("DRAG TO AIM", "ZIEHEN ZUM ZIELEN", "ARRASTRA PARA APUNTAR", "NİŞAN ALMAK İÇİN SÜRÜKLE", "اسحب للتصويب", "拖动瞄准"),
    "HintTapFire": ("TAP FIRE TO SHOOT", "TIPPE AUF DEN KNOPF ZUM SCHIESSEN", "TOCA EL BOTÓN PARA DISPARAR", "ATEŞ ETMEK İÇİN DÜĞMEYE DOKUN", "انقر على الزر للإطلاق", "点击按钮开火"),
    "HintHoldToFire": ("HOLD TO FIRE, DRAG TO AIM", "HALTEN ZUM FEUERN, ZIEHEN ZUM ZIELEN", "MANTÉN PARA DISPARAR, ARRASTRA PARA APUNTAR", "ATEŞ İÇİN BASILI TUT, NİŞAN İÇİN SÜRÜKLE", "اضغط مطولًا للإطلاق واسحب للتصويب", "按住开火，拖动瞄准"),
    # Cross-promotion
    "MoreGames": ("MORE GAMES", "MEHR SPIELE", "MÁS JUEGOS", "DAHA FAZLA OYUN", "المزيد من الألعاب", "更多游戏"),
    # Consent and privacy
    "ThanksForDownloading": ("Thanks for downloading {0}!", "Danke, dass du {0} heruntergeladen hast!", "¡Gracias por descargar {0}!", "{0} oyununu indirdiğin için teşekkürler!", "شكرًا لتنزيلك {0}!", "感谢下载 {0}！"),
    "OK": ("OK", "OK", "ACEPTAR", "TAMAM", "موافق", "好的"),
    "ConfirmAndPlay": ("CONFIRM AND PLAY", "BESTÄTIGEN UND SPIELEN", "CONFIRMAR Y JUGAR", "ONAYLA VE OYNA", "أوافق وألعب", "确认并开始游戏"),
    "NativeConsentParagraph": (
        "{0} uses data to show ads and improve the game. By playing you accept our {1} and {2}.",
        "{0} nutzt Daten, um Werbung zu zeigen und das Spiel zu verbessern. Mit dem Spielen akzeptierst du unsere {1} und {2}.",
        "{0} usa datos para mostrar anuncios y mejorar el juego. Al jugar aceptas nuestra {1} y nuestros {2}.",
        "{0}, reklam göstermek ve oyunu geliştirmek için veri kullanır. Oynayarak {1} ve {2} metinlerimizi kabul edersin.",
        "يستخدم {0} البيانات لعرض الإعلانات وتحسين اللعبة. باللعب فإنك توافق على {1} و{2}.",
        "{0} 会使用数据来展示广告并改进游戏。继续游戏即表示你接受我们的{1}和{2}。"),
    "DataConsentParagraph": (
        "We and our partners use data from your device to show ads, measure them and improve the game.",
        "Wir und unsere Partner nutzen Daten deines Geräts, um Werbung zu zeigen, sie zu messen und das Spiel zu verbessern.",
        "Nosotros y nuestros socios usamos datos de tu dispositivo para mostrar anuncios, medirlos y mejorar el juego.",
        "Biz ve iş ortaklarımız, reklam göstermek, ölçmek ve oyunu geliştirmek için cihazından gelen verileri kullanırız.",
        "نستخدم نحن وشركاؤنا بيانات جهازك لعرض الإعلانات وقياسها وتحسين اللعبة.",
        "我们和合作伙伴会使用你设备上的数据来展示和衡量广告，并改进游戏。"),
    "DataConsentCheck": (
        "By tapping the button you confirm that you have read the {0} and the {1} of {2} and that you are at least {3} years old.",
        "Mit dem Tippen auf die Schaltfläche bestätigst du, dass du die {0} und die {1} von {2} gelesen hast und mindestens {3} Jahre alt bist.",
        "Al pulsar el botón confirmas que has leído la {0} y los {1} de {2} y que tienes al menos {3} años.",
        "Düğmeye dokunarak {2} tarafından sunulan {0} ve {1} metinlerini okuduğunu ve en az {3} yaşında olduğunu onaylarsın.",
        "بالنقر على الزر تؤكد أنك قرأت {0} و{1} الخاصة بـ {2} وأن عمرك {3} عامًا على الأقل.",
        "点击按钮即表示你确认已阅读 {2} 的{0}和{1}，并且已年满 {3} 岁。"),
    "DataConsentCheckPP": ("Privacy Policy", "Datenschutzerklärung", "Política de privacidad", "Gizlilik Politikası", "سياسة الخصوصية", "隐私政策"),
    "DataConsentCheckToS": ("Terms of Service", "Nutzungsbedingungen", "Términos del servicio", "Hizmet Şartları", "شروط الخدمة", "服务条款"),
    "PrivacyPolicy": ("Privacy Policy", "Datenschutzerklärung", "Política de privacidad", "Gizlilik Politikası", "سياسة الخصوصية", "隐私政策"),
    "TermsAndConditions": ("Terms & Conditions", "Allgemeine Geschäftsbedingungen", "Términos y condiciones", "Şartlar ve Koşullar", "الشروط والأحكام", "条款与条件"),
}

HEADER = "# {name}: one entry a line, written as the key, a blank, an equals sign, a blank and the text.\n"
NAMES = {"en": "English", "de": "German", "es": "Spanish", "tr": "Turkish", "ar": "Arabic", "zh": "Chinese (Simplified)"}


def render(index, code):
    lines = [HEADER.format(name=NAMES[code])]
    for key, texts in TEXTS.items():
        assert len(texts) == len(CODES), key
        lines.append(f"{key} = {texts[index]}\n")
    return "".join(lines)


def main():
    check = "--check" in sys.argv
    folder = pathlib.Path(__file__).resolve().parent.parent / "assets" / "packaged" / "Languages"
    folder.mkdir(parents=True, exist_ok=True)
    stale = False
    for index, code in enumerate(CODES):
        data = render(index, code).encode("utf-8")
        path = folder / f"{code}.txt"
        if check:
            stale |= not path.exists() or path.read_bytes() != data
        else:
            path.write_bytes(data)
        print(code, hashlib.md5(data).hexdigest())
    if stale:
        sys.exit("languages: a packaged language file differs from tools/languages.py")


if __name__ == "__main__":
    main()
