/* (Tavrin Version 1.5 出力結果 - C言語) */

unsigned char plc(unsigned char cmd,unsigned int prm1,unsigned int prm2)
{
    /* State is static so that M010 can hold itself from one 'S' call to the next. Without 'I' the
       arrays start at zero only because they are static. */
    static unsigned char m[0x800],s[0x80],t[0x80],c[0x80];
    static unsigned char rg,mc,stk;
    static unsigned int tk[0x80],ck[0x80];
    static unsigned char cf[0x80],cl[0x80];
    static unsigned char s0_old,s0_new;
    static unsigned int cnt_10,cnt_100,cnt_1000,cnt_10000;
    unsigned int i;

    /* The host calls 'W' to set M000 or M001, 'S' to scan, and 'R' to read M010, M020 and M021. */
    switch(cmd){
    case 'R':
        return(m[prm1] & 0x01);
    case 'W':
        m[prm1] = prm2 & 0x01;
        return(0);
    case 'I':
        for (i = 0; i < 0x800; i++){m[i] = 0;};
        for (i = 0; i <  0x80; i++){s[i] = 0;};
        for (i = 0; i <  0x80; i++){t[i] = 0; tk[i] = 0;};
        for (i = 0; i <  0x80; i++){c[i] = 0; ck[i] = 0; cf[i] = 0; cl[i] = 0;};
        s[0x1e] = 0x01; s[0x1f] = 0x01;
        cnt_10 = 0; cnt_100 = 0; cnt_1000 = 0; cnt_10000 = 0;
        return(0);
    case 'S':
        s0_old = s0_new; s0_new = s[0];
        /* mc starts at 1 on each scan, and this program has no MCS, so every OUT writes its result
           unmasked. */
        rg = 0x00; mc = 0x01; stk = 0x00;

        /* User Program */

/*     |                                                                                          */
/*    0+----| |-----+----|/|--------------------------------------------------------------( )     */
/*     |M000        |M001                                                             M010        */
/*     |ｽﾀｰﾄ        |ｽﾄｯﾌﾟ                                                            ﾓｰﾀ         */
/*     |            |                                                                             */
/*    1+----| |-----+                                                                             */
/*     |M010                                                                                      */
/*     |ﾓｰﾀ                                                                                       */

        /* LD M000 */

        stk = stk << 1;
        /* Rung 0 starts here. Its stack push is never popped, so the bit only shifts left in stk. */
        stk = stk | (rg & 0x01);
        /* The self-holding rung computes M010 = (M000 OR M010) AND NOT M001. For example, start=1
           gives 1. After the start button is released, start=0 but M010=1 still gives 1. Stop=1
           gives 0. */
        rg = m[0x000];


        /* OR M010 */

        rg = rg | m[0x010];


        /* ANDNOT M001 */

        rg = rg & ~m[0x001];


        /* OUT M010 */

        m[0x010] = rg & mc & 0x01;

/*     |                                                                                          */
/*    2+----| |---------------------------------------------------------------------------( )     */
/*     |M010                                                                          M020        */
/*     |ﾓｰﾀ                                                                           ｳﾝﾃﾝﾗﾝﾌﾟ    */

        /* LD M010 */

        stk = stk << 1;
        stk = stk | (rg & 0x01);
        /* This reads the M010 value written earlier in the same scan, so the running lamp changes
           in the scan where the motor does. */
        rg = m[0x010];


        /* OUT M020 */

        m[0x020] = rg & mc & 0x01;

/*     |                                                                                          */
/*    3+----|/|---------------------------------------------------------------------------( )     */
/*     |M010                                                                          M021        */
/*     |ﾓｰﾀ                                                                           ﾃｲｼﾗﾝﾌﾟ     */

        /* LDNOT M010 */

        stk = stk << 1;
        stk = stk | (rg & 0x01);
        /* The ~ sets every upper bit of rg, and the 0x01 mask on OUT discards them. M010=0 gives
           rg=0xFF, which turns M021 on. */
        rg = ~m[0x010];


        /* OUT M021 */

        m[0x021] = rg & mc & 0x01;

/*     |                                                                                          */
/*    4+----------------------------------------------------------------------------------( )     */
/*     |                                                                              [END]       */
/*     |                                                                                          */

        /* END */

        s[0x10] = ~s[0x10] & 0x01;
        /* The scan counters still run, even though no rung here reads the S cells they toggle. */
        cnt_10++    ; cnt_10    = cnt_10 % 10;
        cnt_100++   ; cnt_100   = cnt_100 % 100;
        cnt_1000++  ; cnt_1000  = cnt_1000 % 1000;
        cnt_10000++ ; cnt_10000 = cnt_10000 % 10000;
        if (cnt_10    == 0){s[0x11] = ~s[0x11] & 0x01;};
        if (cnt_100   == 0){s[0x12] = ~s[0x12] & 0x01;};
        if (cnt_1000  == 0){s[0x13] = ~s[0x13] & 0x01;};
        if (cnt_10000 == 0){s[0x14] = ~s[0x14] & 0x01;};
        /* After the first scan, s[0x1e] stays 0 and s[0x1f] stays 1. */
        s[0x1e] = 0x00;
        s[0x1f] = 0x01;

        /* 'S' always returns 0. The host reads lamp states with 'R' after the scan. */
        return(0);
    }
}
