/* (Tavrin Version 1.5 出力結果 - C言語) */

unsigned char plc(unsigned char cmd,unsigned int prm1,unsigned int prm2)
{
    /* These arrays and registers are static, so the ladder state lasts from one call to the next.
       'I' must be called before the first scan. */
    static unsigned char m[0x800],s[0x80],t[0x80],c[0x80];
    static unsigned char rg,mc,stk;
    static unsigned int tk[0x80],ck[0x80];
    static unsigned char cf[0x80],cl[0x80];
    static unsigned char s0_old,s0_new;
    static unsigned int cnt_10,cnt_100,cnt_1000,cnt_10000;
    unsigned int i;

    /* A single entry point: 'R' and 'W' access the M area, 'I' resets, and 'S' runs one scan. */
    switch(cmd){
    case 'R':
        /* prm1 is used as an index into m with no check, so callers must keep it below 0x800. The
           result is bit 0 only. */
        return(m[prm1] & 0x01);
    case 'W':
        /* Only bit 0 of prm2 is stored, so writing 2 stores 0. */
        m[prm1] = prm2 & 0x01;
        return(0);
    case 'I':
        for (i = 0; i < 0x800; i++){m[i] = 0;};
        for (i = 0; i <  0x80; i++){s[i] = 0;};
        for (i = 0; i <  0x80; i++){t[i] = 0; tk[i] = 0;};
        for (i = 0; i <  0x80; i++){c[i] = 0; ck[i] = 0; cf[i] = 0; cl[i] = 0;};
        /* These two S cells start at 1. At the end of every scan, 0x1e is cleared and 0x1f is set,
           so 0x1e reads 1 only during the first scan after 'I'. */
        s[0x1e] = 0x01; s[0x1f] = 0x01;
        cnt_10 = 0; cnt_100 = 0; cnt_1000 = 0; cnt_10000 = 0;
        return(0);
    case 'S':
        /* Bit 0 of s[0] is sampled once per scan. Timers count a tick only on scans where that bit
           differs from the previous scan's sample. */
        s0_old = s0_new; s0_new = s[0];
        /* rg holds the running result and mc the master-control enable. stk is a bit stack: each
           push shifts left, and bit 0 is the top. */
        rg = 0x00; mc = 0x01; stk = 0x00;

        /* User Program */

/*     |                                                                                          */
/*    0+----| |----------|/|--------------------------------------------------------------( )     */
/*     |M000         M001                                                             [MCS]       */
/*     |ｴﾘｱON        ﾋｼﾞｮｳﾃｲｼ                                                                     */

        /* LD M000 */

        stk = stk << 1;
        /* The previous result is saved before the load. For example, with stk 0 and rg 1, stk
           becomes 1, and the next ORSTACK can use it. */
        stk = stk | (rg & 0x01);
        rg = m[0x000];


        /* ANDNOT M001 */

        rg = rg & ~m[0x001];


        /* MCS */

        mc = rg & mc;

/*     |                                                                                          */
/*    1+----| |---------------------------------------------------------------------------( )     */
/*     |M002                                                                          M020        */
/*     |ﾎﾟﾝﾌﾟSW                                                                       ﾎﾟﾝﾌﾟ       */

        /* LD M002 */

        stk = stk << 1;
        stk = stk | (rg & 0x01);
        rg = m[0x002];


        /* OUT M020 */

        m[0x020] = rg & mc & 0x01;

/*     |                                                                                          */
/*    2+----| |----------| |-----+--------------------------------------------------------( )     */
/*     |M003         M004        |                                                    M021        */
/*     |ﾊﾞﾙﾌﾞA       ﾊﾞﾙﾌﾞB      |                                                    ﾊﾞﾙﾌﾞ       */
/*     |                         |                                                                */
/*    3+----| |----------| |-----+                                                                */
/*     |M005         M006                                                                         */
/*     |ﾃﾄﾞｳA        ﾃﾄﾞｳB                                                                        */

        /* LD M003 */

        stk = stk << 1;
        /* This push saves the result of rung 1, so the OR of rungs 2 and 3 starts from a clean
           stack top. */
        stk = stk | (rg & 0x01);
        rg = m[0x003];


        /* AND M004 */

        rg = rg & m[0x004];


        /* LD M005 */

        stk = stk << 1;
        /* This push saves "M003 AND M004", the upper branch of rung 2, before the lower branch is
           evaluated. */
        stk = stk | (rg & 0x01);
        rg = m[0x005];


        /* AND M006 */

        rg = rg & m[0x006];


        /* ORSTACK */

        rg = rg | (stk & 0x01);
        /* The saved branch is ORed in and then popped. For example, if M003=M004=1 and M005=0,
           then rg becomes 1 and M021 turns on. */
        stk = stk >> 1;


        /* OUT M021 */

        m[0x021] = rg & mc & 0x01;

/*     |                                                                                          */
/*    4+----| |---------------------------------------------------------------------------( )     */
/*     |M007                                                                          T000 100    */
/*     |ﾀｲﾏｷﾄﾞｳ                                                                       ｴﾝﾁｮｳ       */

        /* LD M007 */

        stk = stk << 1;
        stk = stk | (rg & 0x01);
        rg = m[0x007];


        /* OUTT T000 100 */

        if ((rg & mc & 0x01) == 0x01){
            /* Timing depends on mc, so between MCS and MCR this timer runs only while M000 is on
               and M001 is off. The count stops at 0xffff instead of wrapping. */
            if (((s0_old ^ s0_new) & 0x01) == 0x01){if (tk[0x000] != 0xffff) tk[0x000]++;};
            /* The output turns on once the count reaches the preset of 100 ticks. */
            if (tk[0x000] >= 100) {t[0x000] = 0x01;} else {t[0x000] = 0x00;};
        }
        else{
            /* When the input is off, or mc is 0, both the count and the output reset, so the timer
               does not retain its count. */
            tk[0x000] = 0; t[0x000] = 0x00;
        };

/*     |                                                                                          */
/*    5+----------------------------------------------------------------------------------( )     */
/*     |                                                                              [MCR]       */
/*     |                                                                                          */

        /* MCR */

        mc = 0x01;

/*     |                                                                                          */
/*    6+----| |---------------------------------------------------------------------------( )     */
/*     |S011                                                                          M022        */
/*     |                                                                              ﾄﾞｳｻﾁｭｳ     */

        /* LD S011 */

        stk = stk << 1;
        /* s[0x11] is toggled by the END code every 10 scans, so M022 is on for 10 scans and then
           off for 10. */
        stk = stk | (rg & 0x01);
        rg = s[0x011];


        /* OUT M022 */

        m[0x022] = rg & mc & 0x01;

/*     |                                                                                          */
/*    7+----------------------------------------------------------------------------------( )     */
/*     |                                                                              [END]       */
/*     |                                                                                          */

        /* END */

        s[0x10] = ~s[0x10] & 0x01;
        /* Each counter is incremented and then wrapped. cnt_10 runs 1, 2, …, 9, 0, reaching 0 on
           every tenth scan. */
        cnt_10++    ; cnt_10    = cnt_10 % 10;
        cnt_100++   ; cnt_100   = cnt_100 % 100;
        cnt_1000++  ; cnt_1000  = cnt_1000 % 1000;
        cnt_10000++ ; cnt_10000 = cnt_10000 % 10000;
        /* s[0x10] toggles every scan, s[0x11] every 10 scans, s[0x12] every 100, s[0x13] every
           1000 and s[0x14] every 10000. */
        if (cnt_10    == 0){s[0x11] = ~s[0x11] & 0x01;};
        if (cnt_100   == 0){s[0x12] = ~s[0x12] & 0x01;};
        if (cnt_1000  == 0){s[0x13] = ~s[0x13] & 0x01;};
        if (cnt_10000 == 0){s[0x14] = ~s[0x14] & 0x01;};
        /* Clearing this cell here ends the first-scan indication after exactly one scan. */
        s[0x1e] = 0x00;
        s[0x1f] = 0x01;

        /* A scan always returns 0. Outputs are read back afterwards with 'R'. */
        return(0);
    }
}
